#pragma once
// The player's "reduce motion" setting: with it on, the game leaves out what moves or flashes
// only to please (the hit flash of a unit, the camera's shake at a burst near the tank, the
// pulse of a low health bar). Saved in the preferences as "ReduceMotion" (1 on, 0 off, off by
// default) by the settings screen; one per world, read by the effects at the moment they would
// play.

namespace game {

class ReduceMotion {
 public:
  static constexpr const char* KEY = "ReduceMotion";

  static bool IsOn();
  static void Set(bool on);
  // Takes the saved value; what the settings screen does as the game starts.
  static void LoadSaved();
};

}  // namespace game
