#pragma once
// Rumble through SDL: the first haptic device that can rumble, else the first game controller
// with rumble. Without either the backend reports no device and the game keeps its setting.

#include <SDL.h>

#include "engine/Haptics.h"

namespace platform::sdl2 {

class SdlHaptics final : public engine::HapticsBackend {
 public:
  SdlHaptics();
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  bool available() const { return haptic_ != nullptr || controller_ != nullptr; }
  void Rumble(float strength, float seconds) override;

 private:
  SDL_Haptic* haptic_ = nullptr;
  SDL_GameController* controller_ = nullptr;
  bool initialized_ = false;
};

}  // namespace platform::sdl2
