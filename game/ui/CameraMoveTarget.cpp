/*
 * Eases the camera towards a point derived from the target, and leaves it where it is while there
 * is none.
 */
#include "game/ui/CameraMoveTarget.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/content/Fields.h"

namespace game {

void CameraMoveTarget::LateUpdate() {
  const engine::GameObject* target = _fields._target.Get();
  if (!target) return;
  _posBuffer = {_fields._offset.x, _fields._offset.y,
                target->transform().position().z + _fields._offset.z};
  // The clamp keeps a long frame from overshooting: speed 10 over 0.02 s closes 0.2 of the gap,
  // while 0.5 s would give 5 and is cut to 1.
  const float t = std::clamp(_fields._speed * engine::Time::deltaTime(), 0.0f, 1.0f);
  const glm::vec3 position = transform().position();
  transform().SetPosition(position + (_posBuffer - position) * t);
}

void CameraMoveTarget::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
