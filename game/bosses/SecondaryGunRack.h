#pragma once
// The secondary guns a boss can mount, made with the boss: a left and a right copy of every
// small gun template, kept inactive under the boss's living model. A landing mounts the pair of
// the kind dealt and makes nothing: a copy comes into play as one made at that moment would,
// after everything made so far in the world's order (see MadeInAdvance), in the poses it was
// made in and with its gun as made. A copy of an earlier landing may come again.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/Prefab.h"
#include "game/bosses/BossGunBase.h"
#include "game/bosses/GunType.h"
#include "game/combat/MadeInAdvance.h"

namespace game {

class SecondaryGunRack {
 public:
  enum class Side { LEFT, RIGHT };

  // Makes the copies of `templates` that carry a gun, each kept under `holder` (if any).
  void Build(const std::vector<engine::Prefab>& templates, engine::Transform* holder);
  // The copy for `side` of the first template of `type`, active at `mount` (if any), or nullptr.
  BossGunBase* Mount(GunType type, Side side, const engine::GameObject* mount);
  // Out of play until it is mounted again.
  static void Retire(BossGunBase& gun);

  // Every copy for `side`, in template order.
  template <class Visit>
  void ForEach(Side side, Visit&& visit) const {
    for (const Copy& copy : _copies) {
      if (BossGunBase* gun = copy.gun.Get(); gun && copy.side == side) visit(*gun);
    }
  }

 private:
  struct Pose {
    engine::Ref<engine::GameObject> object;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };
  struct Copy {
    engine::Ref<BossGunBase> gun;
    Side side = Side::LEFT;
    MadeInAdvance made;
    std::vector<Pose> poses;  // every object of the copy as made, its root unparented
  };

  static void RecordPoses(engine::Transform& transform, std::vector<Pose>& poses);
  // The poses as made, and the root under the holder as a new copy is put there.
  void Restore(const Copy& copy) const;

  engine::Ref<engine::GameObject> _holder;
  std::vector<Copy> _copies;
};

}  // namespace game
