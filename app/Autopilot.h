#pragma once
// A bot that plays as a person would, only through the input state: in play it holds one finger
// down and drags it so that the tank drives towards the column with the fewest hit points
// ahead, enemy tanks counting light as the targets they are, and out of the way of enemy shells
// (AutopilotDodge.h); on the screens it taps buttons with the finger (press, then release on the
// next frame), choosing them as AutopilotScreens.h says: start, buy upgrades, pick perks,
// continue or replay, next level.

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/AutopilotDodge.h"
#include "app/AutopilotLanes.h"
#include "app/PerkPicker.h"
#include "engine/Ref.h"
#include "engine/World.h"

namespace game {
class Block;
class Player;
}  // namespace game

namespace app {

class Autopilot {
 public:
  // How far ahead of the tank blocks count for the choice of column, world units.
  static constexpr float LOOK_AHEAD = 30.0f;
  // A person's reaction time before tapping a button that came up, seconds of game time.
  static constexpr double TAP_DELAY = 0.5;

  // `seed` gives the perk picker its taste (see PerkPicker.h); `shops` lets it buy upgrades.
  explicit Autopilot(engine::World& world, uint64_t seed = 1, bool shops = true);

  // Feeds this frame's input; called before each frame.
  void BeforeFrame();
  // Taps the consent panel's accept button when the panel is up, as a person would after a
  // moment of reading; true while the panel is up (nothing else is done then).
  bool AcceptConsent();

  // The world x the tank is steered to (for tests).
  float TargetX() const { return _targetX; }

 private:
  // Starts a look at what is on screen (game time in `since`, -1 while none) and answers true,
  // ending the look, once it has lasted TAP_DELAY.
  bool LookedLongEnough(double& since);
  void Steer(const game::Player& player);
  void ChooseTarget(const glm::vec3& tank);
  // Presses the chosen button, or releases the press made the frame before.
  void TapButton();
  void Lift();

  engine::World& _world;
  bool _tapHeld = false;  // a tap is down and lifts on the next frame
  engine::Ref<game::Player> _player;
  AutopilotLanes _lanes;
  bool _touching = false;
  glm::vec2 _finger{0.0f};
  float _targetX = 0.0f;
  double _waitSince = -1.0;  // game time a panel or the run's end was first seen
  double _consentSince = -1.0;  // game time the consent panel was first seen
  AutopilotDodge _dodge;
  float _lastTankZ = 0.0f;
  PerkPicker _perks;
  bool _shops = true;
};

}  // namespace app
