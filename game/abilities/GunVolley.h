#pragma once
// The one shape every gun perk's volley has: from each muzzle a fan of shells along the field's
// forward axis, shell i turned by angle i (a shell past the end of the angle list takes its last
// entry; `turn` -1 mirrors the fan, as the right side muzzle does).

#include <algorithm>
#include <span>

#include <glm/vec3.hpp>

#include "game/combat/AbilityType.h"
#include "game/combat/PoolTag.h"
#include "game/frame/Vector3Extension.h"

namespace game {

struct GunVolley {
  static constexpr glm::vec3 FORWARD{0.0f, 0.0f, 1.0f};

  // Direction of shell `index` of a fan.
  static glm::vec3 FanDirection(std::span<const float> angles, int index, float turn = 1.0f) {
    if (angles.empty()) return FORWARD;
    const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), angles.size() - 1);
    return Vector3Extension::Rotation(FORWARD, turn * angles[at]);
  }

  // Fires `count` shells of the pool `tag` from `muzzle` as a fan.
  static void FireFan(PoolTag tag, const glm::vec3& muzzle, AbilityType parent,
                      std::span<const float> angles, int count, float turn, double power,
                      float scale);
};

}  // namespace game
