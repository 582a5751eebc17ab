#pragma once
// The rapid-fire gun of a boss body (and, small, a boss's secondary gun). Its patterns fire at
// the player; `shootPoints` serve its direct fire.

#include <vector>

#include "engine/GameObject.h"
#include "game/bosses/BossGunBase.h"

namespace game {

class Gatling : public BossGunBase {
 public:
  static constexpr float DIRECT_SPEED = 30.0f;
  static constexpr float DIRECT_SCALE = 0.75f;

  struct Fields {
    std::vector<engine::Ref<engine::GameObject>> shootPoints;
    template <class V>
    void VisitFields(V& visit) {
      visit("shootPoints", shootPoints);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // One shell from every shoot point, away from the gun on the ground plane.
  void Shoot() const;

 private:
  Fields _fields;
};

}  // namespace game
