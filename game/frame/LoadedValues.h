#pragma once
// Checks of values read back from saved files: a value outside the range the game can use is
// clamped into it with a warning naming the file and the field, so a tampered or damaged number
// never reaches play (and the rest of the record is kept). Also the counter steps that must not
// overflow.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace game::loaded_values {

// Whether the value was clamped.
bool Clamp(int32_t& value, int32_t min, int32_t max, const std::string& file,
           std::string_view field);
// Not a number counts as the lower end.
bool Clamp(double& value, double min, double max, const std::string& file, std::string_view field);

// value + 1, staying at the largest value instead of overflowing.
inline int32_t Incremented(int32_t value) {
  return value < std::numeric_limits<int32_t>::max() ? value + 1 : value;
}

}  // namespace game::loaded_values
