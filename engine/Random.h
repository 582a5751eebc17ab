#pragma once
// The one seeded random source of the world, so that a seed replays a run to the bit.
// A small PCG32 generator: the same numbers on every compiler and platform.

#include <cstdint>

namespace engine {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextUInt();
  // [0, 1)
  float NextFloat();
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
