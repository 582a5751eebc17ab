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
// An enemy tank fires until it dies, so it is a target worth its lane: its hit points count at
// this share against the blocks' when the lanes are weighed.
constexpr double AUTOPILOT_TANK_SHARE = 0.25;
// The tank counts as in its lane this close to the target, world units.
constexpr float ON_TARGET = 0.3f;
// Share of the remaining screen distance the finger moves each frame.
constexpr float FINGER_GAIN = 0.08f;

}  // namespace

Autopilot::Autopilot(engine::World& world, uint64_t seed, bool shops)
    : _world(world), _perks(seed), _shops(shops) {
  // The world's lists of blocks and of buttons start here, while it is nearly empty, and are kept
  // up to date from then on; started by the first look in play, each would cost a scan of every
  // component the filled pools hold.
  _world.ComponentsOfType<game::Block>();
  _world.ComponentsOfType<engine::UIButton>();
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
  const glm::vec3 tank = player.transform().position();
  ChooseTarget(tank);
  const float dt = engine::Time::deltaTime();
  const float forwardSpeed = dt > 0.0f ? std::max(0.0f, (tank.z - _lastTankZ) / dt) : 0.0f;
  _lastTankZ = tank.z;
  _dodge.Adjust(tank, std::min(forwardSpeed, 20.0f),
                game::GamePlace::GetLeftBorder() + AutopilotLanes::LANE_HALF_WIDTH * 0.5f,
                game::GamePlace::GetRightBorder() - AutopilotLanes::LANE_HALF_WIDTH * 0.5f,
                _targetX);
  const float width = static_cast<float>(engine::Screen::width());
  if (!_touching) {
    if (std::abs(_targetX - tank.x) <= ON_TARGET) return;
    _finger = {width * 0.5f, static_cast<float>(engine::Screen::height()) * 0.25f};
    engine::Input::PressTouch(FINGER, _finger);
    _touching = true;
    return;
  }
  const engine::ScreenProjection& projection = camera->Projection();
  const float tankScreen = projection(tank).x;
  const float targetScreen = projection({_targetX, tank.y, tank.z}).x;
  _finger.x += (targetScreen - tankScreen) * FINGER_GAIN;
  if (_finger.x < 0.0f || _finger.x > width) {
    // Out of room on the glass: lift the finger and put it down again in the middle.
    Lift();
    return;
  }
  engine::Input::MoveTouch(FINGER, _finger);
}

void Autopilot::ChooseTarget(const glm::vec3& tank) {
  _lanes.Begin(game::GamePlace::GetLeftBorder() + AutopilotLanes::LANE_HALF_WIDTH * 0.5f,
               game::GamePlace::GetRightBorder() - AutopilotLanes::LANE_HALF_WIDTH * 0.5f);
  for (const game::Block* block : _world.ComponentsOfType<game::Block>()) {
    if (!block->isLife()) continue;
    const glm::vec3 position = block->transform().position();
    if (position.z < tank.z || position.z > tank.z + LOOK_AHEAD) continue;
    const double hp = block->HP();
    _lanes.Add(position.x, block->Tag() == game::PoolTag::Tank ? hp * AUTOPILOT_TANK_SHARE : hp,
               hp);
  }
  _targetX = _lanes.Choose(tank.x);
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
