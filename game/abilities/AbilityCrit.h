#pragma once
// Crit perk, in three sizes (CritS, CritM, CritL) that the perk choice treats as one family.
// Every pick adds its chance (percentage points) to the crit chance and its power share to the
// crit multiplier once more, without a level limit; the reset to -1 rebuilds both from their
// bases.

#include "game/combat/Ability.h"

namespace game {

class AbilityCrit : public Ability {
 public:
  struct Fields {
    AbilityType _type = AbilityType::CritS;
    float chanceIncrease = 0.0f;  // percentage points of crit chance per pick
    float powerIncrease = 0.0f;   // share added to the crit multiplier per pick
    int maxLevel = 0;             // kept for content; crit perks have no limit
    template <class V>
    void VisitFields(V& visit) {
      visit("_type", _type);
      visit("chanceIncrease", chanceIncrease);
      visit("powerIncrease", powerIncrease);
      visit("maxLevel", maxLevel);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;
  AbilityType Type() const override { return _fields._type; }

 protected:
  void LevelChange() override;

 private:
  Fields _fields;
};

}  // namespace game
