#pragma once
// Heal perk: each level change restores _percentHeal per cent of the tank's maximum hit points
// (the whole bar with the default). No level limit.

#include "engine/Ref.h"
#include "game/combat/Ability.h"
#include "game/combat/Player.h"

namespace game {

class AbilityHeal : public Ability {
 public:
  struct Fields {
    float _percentHeal = 100.0f;
    engine::Ref<Player> player;  // found on the characteristics' object when unset
    template <class V>
    void VisitFields(V& visit) {
      visit("_percentHeal", _percentHeal);
      visit("player", player);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;
  AbilityType Type() const override { return AbilityType::Heal; }
  // Only while the tank has hit points to win back.
  bool HasSomethingToGive() const override;

 protected:
  void LevelChange() override;

 private:
  Fields _fields;
};

// The tank whose hit points the health perks change: `player` when set, else the Player on the
// object that carries the characteristics (remembered in `player`).
Player* FindPerkPlayer(engine::Ref<Player>& player);

}  // namespace game
