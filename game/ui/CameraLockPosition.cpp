/*
 * Overwrites the object's x in the late step and keeps whatever y and z it has by then.
 */
#include "game/ui/CameraLockPosition.h"

#include "engine/Transform.h"
#include "engine/content/Fields.h"

namespace game {

void CameraLockPosition::LateUpdate() {
  const glm::vec3 position = transform().position();
  transform().SetPosition({_fields._lockX, position.y, position.z});
}

void CameraLockPosition::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
