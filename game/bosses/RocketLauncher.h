#pragma once
// The rocket launcher of a boss body (and, small, a boss's secondary gun). Its patterns drop
// rockets around the player; `shotPoint` serves its direct fire.

#include "engine/GameObject.h"
#include "game/bosses/BossGunBase.h"

namespace game {

class RocketLauncher : public BossGunBase {
 public:
  static constexpr float DIRECT_GUIDE_HEIGHT = 7.0f;

  struct Fields {
    engine::Ref<engine::GameObject> shotPoint;
    template <class V>
    void VisitFields(V& visit) {
      visit("shotPoint", shotPoint);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // One rocket at the player's x, level with the launcher, carrying the gun's power.
  void Shot() const;

 private:
  Fields _fields;
};

}  // namespace game
