/*
 * Ties one switch to the engine's global time scale; any scale below 1 shows as on.
 */
#include "game/diagnostics/SlowmoToggler.h"

#include "engine/Time.h"

namespace game {

SlowmoToggler::SlowmoToggler() {
  AddSwitch(
      "Slow motion", [] { return engine::Time::timeScale() < 1.0f; },
      [this](bool slowmo) { Slowmo(slowmo); });
}

void SlowmoToggler::Slowmo(bool slowmo) {
  engine::Time::SetTimeScale(slowmo ? SLOW_TIME_SCALE : 1.0f);
}

}  // namespace game
