/*
 * Pulls an out-of-range number to a bound in place and warns with both the old and the new value;
 * a value already in range is left alone without a message.
 */
#include "game/frame/LoadedValues.h"

#include "engine/Log.h"

namespace game::loaded_values {
namespace {

void WarnClamped(const std::string& file, std::string_view field, const std::string& from,
                 const std::string& to) {
  std::string message = "SaverData, Load, ";
  message.append(file).append(": ").append(field).append(" ").append(from);
  message.append(" is out of range, ").append(to).append(" is used");
  engine::Debug::LogWarning(message);
}

}  // namespace

bool Clamp(int32_t& value, int32_t min, int32_t max, const std::string& file,
           std::string_view field) {
  if (value >= min && value <= max) return false;
  // With a range of 1 to 500, 700 becomes 500 and -3 becomes 1.
  const int32_t clamped = value < min ? min : max;
  WarnClamped(file, field, std::to_string(value), std::to_string(clamped));
  value = clamped;
  return true;
}

bool Clamp(double& value, double min, double max, const std::string& file, std::string_view field) {
  // Not a number fails both comparisons, so it is never taken as in range; the test below against
  // max fails too, which leaves min.
  if (value >= min && value <= max) return false;
  const double clamped = value > max ? max : min;
  WarnClamped(file, field, std::to_string(value), std::to_string(clamped));
  value = clamped;
  return true;
}

}  // namespace game::loaded_values
