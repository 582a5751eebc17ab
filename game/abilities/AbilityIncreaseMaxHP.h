#pragma once
// Max-health perk: each level change raises the tank's maximum and current hit points by
// _percentAddMaxHP per cent (rounded up). No level limit.

#include "engine/Ref.h"
#include "game/combat/Ability.h"
#include "game/combat/Player.h"

namespace game {

class AbilityIncreaseMaxHP : public Ability {
 public:
  struct Fields {
    float _percentAddMaxHP = 50.0f;
    engine::Ref<Player> player;  // found on the characteristics' object when unset
    template <class V>
    void VisitFields(V& visit) {
      visit("_percentAddMaxHP", _percentAddMaxHP);
      visit("player", player);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;
  AbilityType Type() const override { return AbilityType::IncreaseMaxHP; }

 protected:
  void LevelChange() override;

 private:
  Fields _fields;
};

}  // namespace game
