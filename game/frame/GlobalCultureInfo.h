#pragma once
// The fixed culture that stored text is written in, so that a date saved on one device locale
// reads back the same on any other; and the device's culture, tried when reading old or foreign
// text.

#include <optional>
#include <string>
#include <string_view>

#include "engine/Culture.h"

namespace game {

class GlobalCultureInfo {
 public:
  // The invariant culture: decimal point, no grouping, month/day/year, 24-hour time.
  static const engine::CultureInfo& Target();
  // The device's culture as it was when the game first needed it; read once per game (world).
  static const engine::CultureInfo& Current();

  // Month/day/year and 24-hour time with seconds: "12/23/2026 04:15:13".
  static std::string ToStringGlobalCulture(const engine::DateTime& date);
  // The same text written into `out`, allocating nothing.
  static std::string_view ToStringGlobalCulture(const engine::DateTime& date,
                                                engine::DateTime::Text& out);
  // Never fails: text that none of the cultures reads gives the current local time.
  static engine::DateTime ParseToDateTime(std::string_view text);

 private:
  static std::optional<engine::DateTime> TryParseDateTime(std::string_view text);
};

}  // namespace game
