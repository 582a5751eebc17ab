#include "game/battlefield/Border.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/content/Fields.h"
#include "game/battlefield/GamePlace.h"

namespace game {

void Border::Awake() {
  _onPlaceChange = GamePlace::OnPlaceChangeEvent.Subscribe(
      [this](const std::vector<glm::vec3>& points) { OnPlaceChange(points); });
}

void Border::OnPlaceChange(const std::vector<glm::vec3>& points) {
  if (!_fields.isMovable || points.size() < 4) return;
  const glm::vec3 origin = transform().position();
  Span field{points[0].z - origin.z, points[1].z - origin.z};
  // The end walls follow the field's bottom and top edges exactly: shells bounce off them there.
  Place(_fields._down, points[2] - origin + _fields._offsetDown, field);
  Place(_fields._top,
        glm::vec3(points[0].x, points[0].y, points[1].z) - origin + _fields._offsetTop, field);
  // The side walls are long: they stay put while the field climbs along them and keep both
  // corners closed, and move when their line across changes or the field nears an end.
  PlaceSide(_fields._right, points[2] - origin + _fields._offsetRight, field);
  PlaceSide(_fields._left, points[0] - origin + _fields._offsetLeft, field);
}

void Border::Place(const engine::Ref<engine::BoxCollider>& wall, const glm::vec3& center,
                   Span& field) {
  engine::BoxCollider* collider = wall.Get();
  if (!collider) return;
  collider->SetCenter(center);
  const float halfDepth = std::abs(collider->size().z) * 0.5f;
  field.from = std::min(field.from, center.z - halfDepth);
  field.to = std::max(field.to, center.z + halfDepth);
}

void Border::PlaceSide(const engine::Ref<engine::BoxCollider>& wall, const glm::vec3& center,
                       const Span& field) {
  engine::BoxCollider* collider = wall.Get();
  if (!collider) return;
  const glm::vec3& now = collider->center();
  const float halfLength = std::abs(collider->size().z) * 0.5f;
  const bool covers = now.z - halfLength <= field.from && now.z + halfLength >= field.to;
  if (now.x == center.x && now.y == center.y && covers) return;
  collider->SetCenter(center);
}

void Border::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
