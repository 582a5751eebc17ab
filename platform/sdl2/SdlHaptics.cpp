/*
 * Opens at most one rumble device at construction and sends each rumble to it, preferring a haptic
 * device over a controller. With neither open, Rumble does nothing.
 */
#include "platform/sdl2/SdlHaptics.h"

#include <cmath>

namespace platform::sdl2 {

SdlHaptics::SdlHaptics() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) return;
  initialized_ = true;
  for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
    haptic_ = SDL_HapticOpen(i);
    // A device that cannot rumble is closed and the pointer cleared, which lets the search go on.
    if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
      SDL_HapticClose(haptic_);
      haptic_ = nullptr;
    }
  }
  for (int i = 0; i < SDL_NumJoysticks() && !haptic_ && !controller_; ++i) {
    if (!SDL_IsGameController(i)) continue;
    controller_ = SDL_GameControllerOpen(i);
    if (controller_ && SDL_GameControllerHasRumble(controller_) == SDL_FALSE) {
      SDL_GameControllerClose(controller_);
      controller_ = nullptr;
    }
  }
}

SdlHaptics::~SdlHaptics() {
  if (haptic_) SDL_HapticClose(haptic_);
  if (controller_) SDL_GameControllerClose(controller_);
  if (initialized_) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
}

// Strength is expected in 0..1 and seconds not negative, since both end up unsigned: 0.5 becomes
// 32768 of 65535 for a controller, and 0.25 s becomes 250 ms.
void SdlHaptics::Rumble(float strength, float seconds) {
  const auto ms = static_cast<Uint32>(std::lround(seconds * 1000.0f));
  if (haptic_) {
    SDL_HapticRumblePlay(haptic_, strength, ms);
  } else if (controller_) {
    const auto power = static_cast<Uint16>(std::lround(strength * 0xFFFF));
    SDL_GameControllerRumble(controller_, power, power, ms);
  }
}

}  // namespace platform::sdl2
