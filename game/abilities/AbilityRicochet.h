#pragma once
// Bouncing shells: every passing shell bounces off what it hits, as many times as the level's
// entry of _countRecochetInLevel says, before it stops. Levels: the length of that list.

#include <vector>

#include "game/abilities/BulletModifier.h"

namespace game {

class AbilityRicochet : public BulletModifier {
 public:
  struct Fields {
    std::vector<int> _countRecochetInLevel{1, 2, 3};
    template <class V>
    void VisitFields(V& visit) {
      visit("_countRecochetInLevel", _countRecochetInLevel);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;
  AbilityType Type() const override { return AbilityType::Ricochet; }
  int MaxLevel() const override { return static_cast<int>(_fields._countRecochetInLevel.size()); }

 protected:
  void Modify(Bullet& bullet) override;

 private:
  Fields _fields;
};

}  // namespace game
