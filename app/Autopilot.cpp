#include "app/Autopilot.h"

#include "app/AutopilotScreens.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/UIButton.h"
#include "game/ads/PrivacyPolicy.h"
#include "game/battlefield/Block.h"
#include "game/battlefield/GamePlace.h"
#include "game/combat/Player.h"
#include "game/frame/ProjectContext.h"

namespace app {
namespace {

constexpr int FINGER = 0;
// Half the width of the path the tank sweeps, world units: a block this close to the lane is in
// the tank's way.
constexpr float LANE_HALF_WIDTH = 2.0f;
// The main gun's shells hit a block this close across to the lane; a block further off but
// still within the lane's half width only grazes the tank.
constexpr float AUTOPILOT_GUN_REACH = 1.3f;
constexpr double AUTOPILOT_GRAZE_COST = 1e12;
// An enemy tank fires until it dies, so it is a target worth its lane: its hit points count at
// this share against the blocks' when the lanes are weighed.
constexpr double AUTOPILOT_TANK_SHARE = 0.25;
// Lanes are tried this far apart across the field, world units.
constexpr float LANE_STEP = 0.55f;
// Room kept for the lanes of a field as wide as 70 world units, so that a wider view in play
// needs no new room.
constexpr size_t LANES_KEPT = 128;
// The tank counts as in its lane this close to the target, world units.
constexpr float ON_TARGET = 0.3f;
// Share of the remaining screen distance the finger moves each frame.
constexpr float FINGER_GAIN = 0.08f;

}  // namespace

Autopilot::Autopilot(engine::World& world, uint64_t seed, bool shops)
    : _world(world), _perks(seed), _shops(shops) {
  _laneHP.reserve(LANES_KEPT);
}

void Autopilot::BeforeFrame() {
  if (!_player) _player = _world.FindObjectOfType<game::Player>();
  if (_tapHeld) {
    TapButton();
    return;
  }
  if (game::ProjectContext::IsPlaying()) {
    _waitSince = -1.0;
    if (const game::Player* player = _player.Get()) Steer(*player);
    return;
  }
  Lift();
  // A panel pauses play, the run is over or the menu is up: look at it for a moment, then tap.
  if (LookedLongEnough(_waitSince)) TapButton();
}

bool Autopilot::AcceptConsent() {
  if (!game::PrivacyPolicy::IsShow()) {
    _consentSince = -1.0;
    return false;
  }
  Lift();
  if (LookedLongEnough(_consentSince)) {
    if (game::PrivacyPolicy* panel = game::PrivacyPolicy::Instance()) {
      if (engine::UIButton* accept = panel->AcceptButton()) accept->Click();
    }
  }
  return true;
}

bool Autopilot::LookedLongEnough(double& since) {
  const double now = engine::Time::timeAsDouble();
  if (since < 0.0) since = now;
  if (now - since < TAP_DELAY) return false;
  since = -1.0;
  return true;
}

void Autopilot::Steer(const game::Player& player) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  ChooseTarget(player);
  const glm::vec3 tank = player.transform().position();
  const float dt = engine::Time::deltaTime();
  const float forwardSpeed = dt > 0.0f ? std::max(0.0f, (tank.z - _lastTankZ) / dt) : 0.0f;
  _lastTankZ = tank.z;
  _dodge.Adjust(tank, std::min(forwardSpeed, 20.0f),
                game::GamePlace::GetLeftBorder() + LANE_HALF_WIDTH * 0.5f,
                game::GamePlace::GetRightBorder() - LANE_HALF_WIDTH * 0.5f, _targetX);
  const float width = static_cast<float>(engine::Screen::width());
  if (!_touching) {
    if (std::abs(_targetX - tank.x) <= ON_TARGET) return;
    _finger = {width * 0.5f, static_cast<float>(engine::Screen::height()) * 0.25f};
    engine::Input::PressTouch(FINGER, _finger);
    _touching = true;
    return;
  }
  const float tankScreen = camera->WorldToScreenPoint(tank).x;
  const float targetScreen = camera->WorldToScreenPoint({_targetX, tank.y, tank.z}).x;
  _finger.x += (targetScreen - tankScreen) * FINGER_GAIN;
  if (_finger.x < 0.0f || _finger.x > width) {
    // Out of room on the glass: lift the finger and put it down again in the middle.
    Lift();
    return;
  }
  engine::Input::MoveTouch(FINGER, _finger);
}

void Autopilot::ChooseTarget(const game::Player& player) {
  const glm::vec3 tank = player.transform().position();
  const float left = game::GamePlace::GetLeftBorder() + LANE_HALF_WIDTH * 0.5f;
  const float right = game::GamePlace::GetRightBorder() - LANE_HALF_WIDTH * 0.5f;
  const int lanes = std::max(1, static_cast<int>((right - left) / LANE_STEP) + 1);
  _laneHP.assign(static_cast<size_t>(lanes), 0.0);
  for (const game::Block* block : _world.ComponentsOfType<game::Block>()) {
    const glm::vec3 position = block->transform().position();
    if (!block->isLife() || position.z < tank.z || position.z > tank.z + LOOK_AHEAD) continue;
    const double hp =
        block->Tag() == game::PoolTag::Tank ? block->HP() * AUTOPILOT_TANK_SHARE : block->HP();
    for (int lane = 0; lane < lanes; ++lane) {
      const float x = left + LANE_STEP * static_cast<float>(lane);
      const float across = std::abs(position.x - x);
      if (across >= LANE_HALF_WIDTH) continue;
      // A block the tank would graze without its gun reaching it costs a hit for certain.
      _laneHP[static_cast<size_t>(lane)] +=
          across < AUTOPILOT_GUN_REACH ? hp : AUTOPILOT_GRAZE_COST + block->HP();
    }
  }
  // The weakest lane; of equal ones, the nearest to the tank.
  int best = 0;
  for (int lane = 1; lane < lanes; ++lane) {
    const double hp = _laneHP[static_cast<size_t>(lane)];
    const double bestHP = _laneHP[static_cast<size_t>(best)];
    const float x = left + LANE_STEP * static_cast<float>(lane);
    const float bestX = left + LANE_STEP * static_cast<float>(best);
    if (hp < bestHP || (hp == bestHP && std::abs(x - tank.x) < std::abs(bestX - tank.x))) {
      best = lane;
    }
  }
  _targetX = left + LANE_STEP * static_cast<float>(best);
}

void Autopilot::TapButton() {
  if (_tapHeld) {
    engine::Input::ReleaseTouch(FINGER, _finger);
    _tapHeld = false;
    return;
  }
  if (_perks.Pick(_world)) return;
  const engine::UIButton* button = ChooseScreenButton(_world, _shops);
  if (!button) return;
  _finger = ButtonPoint(*button);
  engine::Input::PressTouch(FINGER, _finger);
  _tapHeld = true;
}

void Autopilot::Lift() {
  if (!_touching) return;
  engine::Input::ReleaseTouch(FINGER, _finger);
  _touching = false;
}

}  // namespace app
