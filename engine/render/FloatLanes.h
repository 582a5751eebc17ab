#pragma once
// Four floats handled by each instruction: the compiler's own vector type (GCC and Clang), for
// the few loops over many small things (burst pieces, their instances) where that pays. Plain
// float arithmetic lane by lane, so results are bit for bit those of the scalar code. Loaded
// from and stored to any float array, aligned or not.

#include <cstddef>
#include <cstring>

namespace engine {

using FloatLanes = float __attribute__((vector_size(4 * sizeof(float))));
constexpr size_t FLOAT_LANES = sizeof(FloatLanes) / sizeof(float);

inline FloatLanes LoadLanes(const float* from) {
  FloatLanes lanes;
  std::memcpy(&lanes, from, sizeof lanes);
  return lanes;
}

inline void StoreLanes(float* to, FloatLanes lanes) {
  std::memcpy(to, &lanes, sizeof lanes);
}

constexpr FloatLanes SpreadLanes(float value) {
  return FloatLanes{value, value, value, value};
}

}  // namespace engine
