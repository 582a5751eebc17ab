#pragma once
// The one seeded random source of the world, so that a seed replays a run to the bit.
// A small PCG32 generator: the same numbers on every compiler and platform.

#include <cstdint>

namespace engine {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  // Inline: bursts of pieces draw several a piece.
  uint32_t NextUInt() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
  }
  // [0, 1)
  float NextFloat() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f); }
  uint64_t state() const { return state_; }

 private:
  uint64_t state_ = 0;
  uint64_t increment_ = 0;
};

// Game-facing calls on the current world's source.
class Random {
 public:
  static void InitState(uint64_t seed);
  // [min, max) for integers; min when max <= min.
  static int Range(int min, int max);
  // [min, max] for floats.
  static float Range(float min, float max);
  // [0, 1]
  static float value();
  static RandomSource& source();
};

}  // namespace engine
