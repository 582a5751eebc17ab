/*
 * Keeps a backend pointer and an on/off switch per world, and passes a rumble on only when both
 * allow it.
 */
#include "engine/Haptics.h"

#include <algorithm>

#include "engine/WorldLocal.h"

namespace engine {
namespace {

struct HapticsState {
  HapticsBackend* backend = nullptr;
  bool enabled = true;
};

HapticsState& TheHaptics() {
  static WorldLocal<HapticsState> state;
  return *state;
}

}  // namespace

void Haptics::SetBackend(HapticsBackend* backend) { TheHaptics().backend = backend; }
bool Haptics::hasDevice() { return TheHaptics().backend != nullptr; }
void Haptics::SetEnabled(bool enabled) { TheHaptics().enabled = enabled; }
bool Haptics::enabled() { return TheHaptics().enabled; }

void Haptics::Vibrate(float strength, float seconds) {
  HapticsState& state = TheHaptics();
  if (!state.enabled || !state.backend || seconds <= 0.0f) return;
  // The backend gets a strength within its range: 1.5 goes out as 1, and 0 is still sent.
  state.backend->Rumble(std::clamp(strength, 0.0f, 1.0f), seconds);
}

}  // namespace engine
