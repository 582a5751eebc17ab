/*
 * Keeps four box colliders at the edges of the visible ground. Awake subscribes to the play
 * field's change event, and each event moves every wall to a corner point plus its own offset.
 */
#include "game/battlefield/Border.h"

#include "engine/Transform.h"
#include "engine/content/Fields.h"
#include "game/battlefield/GamePlace.h"

namespace game {

void Border::Awake() {
  _onPlaceChange = GamePlace::OnPlaceChangeEvent.Subscribe(
      [this](const std::vector<glm::vec3>& points) { OnPlaceChange(points); });
}

void Border::OnPlaceChange(const std::vector<glm::vec3>& points) {
  // With fewer than four points the walls stay where the last full set put them.
  if (!_fields.isMovable || points.size() < 4) return;
  Place(_fields._down, points[2], _fields._offsetDown);
  Place(_fields._top, glm::vec3(points[0].x, points[0].y, points[1].z), _fields._offsetTop);
  Place(_fields._right, points[2], _fields._offsetRight);
  Place(_fields._left, points[0], _fields._offsetLeft);
}

void Border::Place(const engine::Ref<engine::BoxCollider>& wall, const glm::vec3& point,
                   const glm::vec3& offset) const {
  // Centres are kept relative to the border's own position (the walls sit at its origin).
  if (engine::BoxCollider* collider = wall.Get()) {
    // With the border at z 10, a point at z 30 and an offset of 1, the centre becomes 21.
    collider->SetCenter(point - transform().position() + offset);
  }
}

void Border::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
