/*
 * Seeds the current world's generator and maps its 32-bit draws to ranges; an integer range with
 * max <= min draws nothing.
 */
#include "engine/Random.h"

#include "engine/World.h"

namespace engine {

void RandomSource::Seed(uint64_t seed) {
  state_ = 0;
  increment_ = (seed << 1u) | 1u;
  NextUInt();
  state_ += 0x853c49e6748fea9bULL ^ seed;
  NextUInt();
}


RandomSource& Random::source() { return World::Current().random(); }

void Random::InitState(uint64_t seed) { source().Seed(seed); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened to 64 bits so the subtraction cannot overflow; Range(-2, 3) with a draw of 7 gives -2
  // + 7 % 5 = 0.
  const auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(source().NextUInt() % span));
}

float Random::Range(float min, float max) {
  const float t = static_cast<float>(source().NextUInt()) * (1.0f / 4294967295.0f);
  return min + (max - min) * t;
}

float Random::value() { return static_cast<float>(source().NextUInt()) * (1.0f / 4294967295.0f); }

}  // namespace engine
