#pragma once
// A critically damped move towards a target, per component, with no speed limit: `velocity` is
// the caller's state between steps, `smoothTime` the time it takes to close most of the gap
// (seconds), `deltaTime` the step. Used for the drones' follow motion and the perk tip's slide.

#include <algorithm>

namespace game {

template <class V>
V SmoothDamp(const V& current, const V& target, V& velocity, float smoothTime, float deltaTime) {
  const float omega = 2.0f / std::max(smoothTime, 1e-4f);
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const V change = current - target;
  const V temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  V result = target + (change + temp) * decay;
  // Never overshoot the target.
  for (int i = 0; i < V::length(); ++i) {
    if ((target[i] - current[i] > 0.0f) == (result[i] > target[i])) {
      result[i] = target[i];
      velocity[i] = (result[i] - target[i]) / std::max(deltaTime, 1e-6f);
    }
  }
  return result;
}

}  // namespace game
