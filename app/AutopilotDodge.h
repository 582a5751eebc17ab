#pragma once
// The autopilot's eye for enemy fire: while a boss or mini-boss is up it keeps the tank under
// the boss, where its guns hit; at any time it moves it off the path of incoming enemy shells
// (the bosses' and the enemy tanks') and away from rocket markers, preferring the nearest safe
// place, as a person would. It learns of
// shells and markers as they are fired and placed, so it never searches the world.

#include <glm/vec3.hpp>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"

namespace game {
class BossBase;
class Bullet;
class RocketTarget;
}  // namespace game

namespace app {

class AutopilotDodge {
 public:
  // How far ahead a shell is worth dodging, seconds until it meets the tank.
  static constexpr float SHELL_HORIZON = 1.6f;
  // A shell this close across to the tank's lane hits it, world units.
  static constexpr float SHELL_HALF_WIDTH = 1.7f;
  // A marker this far up the field or closer still matters, world units.
  static constexpr float MARKER_AHEAD = 14.0f;
  static constexpr float MARKER_CLEARANCE = 1.4f;  // beyond the blast radius
  static constexpr float LANE_STEP = 0.5f;

  AutopilotDodge();

  bool BossUp() const;
  // Chooses where the tank should be, within [left, right], given its position and its speed up
  // the field; `targetX` comes in as the block-based choice and leaves as the fight's choice.
  void Adjust(const glm::vec3& tank, float forwardSpeed, float left, float right, float& targetX);

 private:
  // A shell on course to cross the tank's row within the horizon, or a marker in range: where it
  // lands across the field, how close to that a place is in danger, and how much.
  struct Threat {
    float x;
    float halfWidth;
    float danger;
  };

  // This frame's threats, found once for every place that is weighed.
  void FindThreats(const glm::vec3& tank, float forwardSpeed);
  float Danger(float x) const;
  void Forget();

  std::vector<engine::Ref<game::Bullet>> shells_;
  std::vector<engine::Ref<game::RocketTarget>> markers_;
  std::vector<Threat> threats_;
  engine::Ref<game::BossBase> boss_;
  float lastX_ = 0.0f;
  engine::Subscription onShot_;
  engine::Subscription onMarker_;
  engine::Subscription onBossSpawn_;
};

}  // namespace app
