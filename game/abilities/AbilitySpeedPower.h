#pragma once
// Fire-rate perk, in three sizes (SpeedPowerS, SpeedPowerM, SpeedPowerL) that the perk choice
// treats as one family: adds _powerUpSpeed per cent of fire rate per level held. Its term sits
// once on the current fire-rate value, so resets and picks at the top level add nothing.

#include "game/abilities/PerkTerm.h"
#include "game/combat/Ability.h"

namespace game {

class AbilitySpeedPower : public Ability {
 public:
  struct Fields {
    AbilityType _type = AbilityType::SpeedPowerS;
    int maxLevel = 0;
    float _powerUpSpeed = 50.0f;  // per cent of fire rate per level
    template <class V>
    void VisitFields(V& visit) {
      visit("_type", _type);
      visit("maxLevel", maxLevel);
      visit("_powerUpSpeed", _powerUpSpeed);
    }
  };

  AbilitySpeedPower();
  void LoadFields(engine::FieldReader& reader) override;
  AbilityType Type() const override { return _fields._type; }
  int MaxLevel() const override { return _fields.maxLevel; }

 protected:
  void LevelChange() override;

 private:
  Fields _fields;
  PerkTerm _term;
};

}  // namespace game
