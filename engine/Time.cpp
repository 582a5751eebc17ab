/*
 * Answers time queries from the current world's clock. During a fixed step, deltaTime and both
 * forms of game time switch to the fixed values, while the unscaled ones stay the same.
 */
#include "engine/Time.h"

#include "engine/Routine.h"
#include "engine/World.h"

namespace engine {
namespace {
const Clock& CurrentClock() { return World::Current().clock(); }
}  // namespace

float Time::deltaTime() {
  const Clock& clock = CurrentClock();
  return clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime;
}

float Time::time() {
  const Clock& clock = CurrentClock();
  return static_cast<float>(clock.inFixedStep ? clock.fixedTime : clock.time);
}

// Avoids float rounding in long runs: from 131072 seconds on, neighbouring floats are 1/64 second
// apart.
double Time::timeAsDouble() {
  const Clock& clock = CurrentClock();
  return clock.inFixedStep ? clock.fixedTime : clock.time;
}

float Time::fixedDeltaTime() { return CurrentClock().fixedDeltaTime; }
float Time::unscaledTime() { return static_cast<float>(CurrentClock().unscaledTime); }
float Time::unscaledDeltaTime() { return CurrentClock().unscaledDeltaTime; }
float Time::timeScale() { return CurrentClock().timeScale; }
void Time::SetTimeScale(float scale) { World::Current().clock().timeScale = scale < 0 ? 0 : scale; }
uint64_t Time::frameCount() { return CurrentClock().frameCount; }

namespace detail {
// Seconds adds its length to this value, so the deadline keeps double precision.
double GameTimeNow() { return Time::timeAsDouble(); }
double UnscaledTimeNow() { return World::Current().clock().unscaledTime; }
}  // namespace detail

}  // namespace engine
