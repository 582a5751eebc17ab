#pragma once
// A critically damped approach to a target, for floats and glm vectors: it eases in and out and
// never passes the target. `velocity` is the caller's state between steps (units per second),
// `smoothTime` roughly the seconds it takes to close most of the gap, `deltaTime` the step in
// seconds.
//
// Overshoot is judged along the line of approach: a step whose result lies beyond the target, seen
// from where the step began (current→target and target→result pointing the same way), ends on the
// target with no velocity left. A result that drifts sideways past the target's line is kept.

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine {

template <class V>
V SmoothDamp(const V& current, const V& target, V& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const V change = current - target;
  const V temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  const V result = target + (change + temp) * decay;
  if (glm::dot(target - current, result - target) > 0.0f) {
    velocity = V(0.0f);
    return target;
  }
  return result;
}

}  // namespace engine
