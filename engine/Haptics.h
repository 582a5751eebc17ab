#pragma once
// Vibration, one state per world: short rumbles on a hit or a loss. The platform installs a backend where a device
// can rumble (a phone, a game controller); without one, or while the player has switched
// vibration off, a rumble does nothing.

namespace engine {

class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  // `strength` in [0, 1], `seconds` of rumble.
  virtual void Rumble(float strength, float seconds) = 0;
};

class Haptics {
 public:
  // nullptr: no device. Not owned.
  static void SetBackend(HapticsBackend* backend);
  static bool hasDevice();
  static void SetEnabled(bool enabled);
  static bool enabled();
  static void Vibrate(float strength, float seconds);
};

}  // namespace engine
