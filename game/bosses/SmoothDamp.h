#pragma once
// The critically damped approach every boss motion uses (descent, distance keeping, rocket
// flight): it eases in and out without overshoot. `velocity` is the caller's state between
// frames; `smoothTime` is roughly the seconds it takes to cover most of the way.

#include <algorithm>
#include <glm/vec3.hpp>

namespace game {

inline glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                            float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const glm::vec3 change = current - target;
  const glm::vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  glm::vec3 result = target + (change + temp) * decay;
  // Never past the target.
  const glm::vec3 toTarget = target - current;
  const glm::vec3 toResult = result - target;
  if (toTarget.x * toResult.x + toTarget.y * toResult.y + toTarget.z * toResult.z > 0.0f) {
    result = target;
    velocity = (result - target) / std::max(deltaTime, 1e-6f);
  }
  return result;
}

}  // namespace game
