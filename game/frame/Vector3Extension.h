#pragma once
// Turning directions on the ground plane: every fan and spread of shots is built with it.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace game {

class Vector3Extension {
 public:
  // Turns `direction` about the vertical axis by `angle` degrees, from +x towards +z. The height
  // of the input is ignored and that of the result is 0.
  static glm::vec3 Rotation(glm::vec3 direction, float angle);
  // The turn about the vertical axis that looks along `direction` on the ground plane (its
  // height ignored); no turn for a direction with nothing across the plane.
  static glm::quat LookRotationFlat(const glm::vec3& direction);
};

}  // namespace game
