#include "game/frame/Vector3Extension.h"

#include <cmath>

namespace game {

glm::vec3 Vector3Extension::Rotation(glm::vec3 direction, float angle) {
  // Single precision throughout, so that every spread of shots lands on the same floats.
  const float r = angle * 0.017453292f;
  const float cos = std::cos(r);
  const float sin = std::sin(r);
  return {direction.x * cos - direction.z * sin, 0.0f, direction.x * sin + direction.z * cos};
}

glm::quat Vector3Extension::LookRotationFlat(const glm::vec3& direction) {
  if (direction.x * direction.x + direction.z * direction.z <= 1e-10f)
    return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace game
