#include "game/ui/CameraLockPosition.h"

#include "engine/Transform.h"

namespace game {

void CameraLockPosition::LateUpdate() {
  const glm::vec3 position = transform().position();
  transform().SetPosition({_fields._lockX, position.y, position.z});
}

}  // namespace game
