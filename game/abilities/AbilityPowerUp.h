#pragma once
// Power perk, in three sizes (PowerUpS, PowerUpM, PowerUpL) that the perk choice treats as one
// family: adds _powerUp per cent of shot power per level held. Its term sits once on the current
// shot-power value, so the effect follows the level alone, whatever the number of continues.

#include "game/abilities/PerkTerm.h"
#include "game/combat/Ability.h"

namespace game {

class AbilityPowerUp : public Ability {
 public:
  struct Fields {
    AbilityType _type = AbilityType::PowerUpS;
    int maxLevel = 0;
    float _powerUp = 0.0f;  // per cent of shot power per level
    template <class V>
    void VisitFields(V& visit) {
      visit("_type", _type);
      visit("maxLevel", maxLevel);
      visit("_powerUp", _powerUp);
    }
  };

  AbilityPowerUp();
  void LoadFields(engine::FieldReader& reader) override;
  AbilityType Type() const override { return _fields._type; }
  int MaxLevel() const override { return _fields.maxLevel; }

 protected:
  void StartGame() override;
  void LevelChange() override;

 private:
  void Attach();

  Fields _fields;
  PerkTerm _term;
};

}  // namespace game
