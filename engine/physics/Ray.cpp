#include "engine/physics/Ray.h"

#include <cmath>

namespace engine {

std::optional<glm::vec3> PointAtHeight(const Ray& ray, float height) {
  if (std::abs(ray.direction.y) < 1e-9f) return std::nullopt;
  const float distance = (height - ray.origin.y) / ray.direction.y;
  if (distance < 0.0f) return std::nullopt;
  glm::vec3 point = ray.GetPoint(distance);
  point.y = height;  // exact, whatever the rounding of the step above
  return point;
}

}  // namespace engine
