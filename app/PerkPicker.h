#pragma once
// How the autopilot answers the perk choice: like a person, with a tap on the button of the perk
// it likes best. Its taste is a fixed ring of perk kinds (guns, shell modifiers, defence, stats),
// entered at a place given by the run's seed, so that a set of seeds between them tries every
// perk: of the offered perks it takes the first one met going round the ring from there, and the
// next pick goes on round the ring from the kind just taken. On the boss-only mode's gun choice it
// takes the guns in turn, from one the seed gives.

#include <cstdint>

#include "engine/World.h"
#include "game/abilities/ButtonData.h"

namespace app {

class PerkPicker {
 public:
  explicit PerkPicker(uint64_t seed);

  // Taps a button of the perk choice when it is up; false when it is not.
  bool Pick(engine::World& world);

 private:
  bool Tap(engine::World& world, const game::ButtonData& choice);

  int _ringStart;  // index into the ring of kinds
  uint64_t _gunTurn;  // the next gun choice's button, modulo the buttons
};

}  // namespace app
