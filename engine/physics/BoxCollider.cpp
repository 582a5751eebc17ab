/*
 * Holds a box's size and calls ShapeChanged whenever code or content sets it.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

#include "engine/content/Fields.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
  _fields.size = size;
  ShapeChanged();
}

void BoxCollider::LoadFields(FieldReader& reader) {
  ReadColliderFields(reader);
  reader.Read(_fields);
  ShapeChanged();
}

Collider::LocalShape BoxCollider::Shape() const {
  // Gives half extents: size (2, -4, 6) becomes (1, 2, 3).
  return {false, glm::abs(_fields.size) * 0.5f};
}

}  // namespace engine
