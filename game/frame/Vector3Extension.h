#pragma once
// Turning directions on the ground plane: every fan and spread of shots is built with it.

#include <glm/vec3.hpp>

namespace game {

class Vector3Extension {
 public:
  // Turns `direction` about the vertical axis by `angle` degrees, from +x towards +z. The height
  // of the input is ignored and that of the result is 0.
  static glm::vec3 Rotation(glm::vec3 direction, float angle);
};

}  // namespace game
