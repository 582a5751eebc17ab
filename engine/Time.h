#pragma once
// The game's clocks, read by game code as Time::deltaTime() and so on. The world steps them:
// the window with real frame times, the headless runner and tests with a fixed frame.

#include <cstdint>

namespace engine {

// The longest frame the clock steps: a long stall is not replayed as many fixed steps.
inline constexpr float MAXIMUM_DELTA_TIME = 1.0f / 3.0f;

struct Clock {
  double time = 0.0;          // game seconds, scaled
  double unscaledTime = 0.0;  // real seconds since the world started
  double fixedTime = 0.0;     // game time of the last fixed step
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = MAXIMUM_DELTA_TIME;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  // Inside FixedUpdate these answer with the fixed step, as game code expects.
  static float deltaTime();
  static float time();
  static float fixedDeltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static uint64_t frameCount();
  // Full-precision game time, for code that compares long intervals.
  static double timeAsDouble();
};

}  // namespace engine
