/*
 * Each frame turns the unscaled frame time into a rate, stores it in a ring and recomputes the
 * figures over the whole ring before raising the event, so listeners read fresh values.
 */
#include "game/ui/FPSCounter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/content/Fields.h"

namespace game {

void FPSCounter::Update() {
  // Also rebuilds the ring when the range changes during play, which drops all earlier samples. A
  // range of 0 or less becomes 1, so the size and the divisor below are never 0.
  if (_fpsBuffer.empty() || _fpsBuffer.size() != static_cast<size_t>(_fields._frameRange)) {
    if (_fields._frameRange <= 0) _fields._frameRange = 1;
    _fpsBuffer.assign(static_cast<size_t>(_fields._frameRange), 0.0f);
    _fpsBufferIndex = 0;
  }

  const float sample = 1.0f / engine::Time::unscaledDeltaTime();
  // A frame time of 0 gives infinity. Such a sample would spoil the sum for a whole range of
  // frames, so it is dropped and the index stays put.
  if (std::isinf(sample)) {
    engine::Debug::LogWarning("FPS is Infinity");
  } else if (std::isnan(sample)) {
    engine::Debug::LogWarning("FPS is NaN!");
  } else {
    _fpsBuffer[static_cast<size_t>(_fpsBufferIndex)] = sample;
    if (++_fpsBufferIndex >= _fields._frameRange) _fpsBufferIndex = 0;
  }

  // With a range of 4 and a single sample of 60, the average is 15, the minimum 0 and the maximum
  // 60.
  float sum = 0.0f;
  float lowest = std::numeric_limits<float>::max();
  float highest = 0.0f;
  for (const float fps : _fpsBuffer) {
    sum += fps;
    lowest = std::min(lowest, fps);
    highest = std::max(highest, fps);
  }
  *_averageFPS = sum / static_cast<float>(_fields._frameRange);
  *_minFPS = lowest;
  *_maxFPS = highest;
  OnUpdateFPS.Raise();
}

void FPSCounter::LoadFields(engine::FieldReader& reader) {
  Singleton::LoadFields(reader);
  reader.Read(_fields);
}

}  // namespace game
