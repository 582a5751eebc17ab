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

}  // namespace game
