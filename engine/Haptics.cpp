#include "engine/Haptics.h"

#include <algorithm>

#include "engine/WorldLocal.h"

namespace engine {
namespace {

struct HapticsState {
  HapticsBackend* backend = nullptr;
  bool enabled = true;
};

HapticsState& State() {
  static WorldLocal<HapticsState> state;
  return *state;
}

}  // namespace

void Haptics::SetBackend(HapticsBackend* backend) { State().backend = backend; }
bool Haptics::hasDevice() { return State().backend != nullptr; }
void Haptics::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Haptics::enabled() { return State().enabled; }

void Haptics::Vibrate(float strength, float seconds) {
  HapticsState& state = State();
  if (!state.enabled || !state.backend || seconds <= 0.0f) return;
  state.backend->Rumble(std::clamp(strength, 0.0f, 1.0f), seconds);
}

}  // namespace engine
