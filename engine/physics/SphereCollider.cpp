/*
 * Gives the collider base a sphere's extents from its radius, announcing each change through
 * ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/content/Fields.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  _fields.radius = radius;
  ShapeChanged();
}

void SphereCollider::LoadFields(FieldReader& reader) {
  ReadColliderFields(reader);
  reader.Read(_fields);
  ShapeChanged();
}

Collider::LocalShape SphereCollider::Shape() const {
  // A radius of -0.5 gives 0.5 on all three axes.
  return {true, glm::vec3(std::abs(_fields.radius))};
}

}  // namespace engine
