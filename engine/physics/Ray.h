#pragma once
// A half-line in world space, as screen rays and ray casts use it.

#include <glm/vec3.hpp>
#include <optional>

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Where the ray meets the horizontal plane y = `height`; nullopt when it runs parallel to the
// plane or the plane lies behind its origin.
std::optional<glm::vec3> PointAtHeight(const Ray& ray, float height);

}  // namespace engine
