#pragma once
// Cultures for numbers and dates: the invariant one that stored text is written in, a handful of
// device cultures, and the device's own, read from the environment. Everything here is our own
// code and never touches the C library's locale, so the same input gives the same text on every
// machine.
//
// [SECTION] Cultures and numbers
// [SECTION] Dates

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// ---------------------------------------------------------------------------------------------
// [SECTION] Cultures and numbers
// ---------------------------------------------------------------------------------------------

enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

struct CultureInfo {
  std::string name;  // "en-US"; empty for the invariant culture
  char decimalSeparator = '.';
  // Accepted between groups of three digits when reading; numbers are written without grouping.
  // UTF-8, since some cultures group with a no-break space.
  std::string groupSeparator = ",";
  DateOrder dateOrder = DateOrder::MonthDayYear;
  char dateSeparator = '/';
  bool padDayMonth = true;  // "05/03/2026" rather than "5/3/2026"
  bool hour12 = false;      // a 12-hour clock followed by "AM" or "PM"
  bool padHour = true;      // "04:15:13" rather than "4:15:13"

  // Decimal point, no grouping, month/day/year, 24-hour time with seconds.
  static const CultureInfo& Invariant();
  // One of the known cultures by its name ("de-DE"; case and "_" for "-" do not matter, "" is
  // the invariant culture); nullptr for any other name.
  static const CultureInfo* Find(std::string_view name);
  // The culture of a POSIX locale value such as "de_DE.UTF-8" or "fr_FR@euro"; "C", "POSIX" and
  // unknown names give the invariant culture.
  static CultureInfo FromLocaleName(std::string_view localeName);
  // The culture the environment names: the first non-empty of LC_ALL, LC_NUMERIC, LC_TIME, LANG.
  static CultureInfo FromEnvironment();
  // The device's culture in the current game: FromEnvironment() on the game's first use, or
  // what SetCurrent set since. One per world (see WorldLocal.h), so a test that plays a device
  // with another culture changes no other game's.
  static CultureInfo Current();
  static void SetCurrent(CultureInfo culture);

  // Shortest digits that read back as the same value, the culture's decimal separator, no
  // grouping. Exponent form ("1E+129", "1E-05") once the point would sit more than 17 digits
  // (9 for a float) to the right of the first digit or more than 3 zeros to its left.
  // "NaN", "Infinity", "-Infinity"; zero is written "0" whatever its sign.
  std::string FormatDouble(double value) const;
  std::string FormatFloat(float value) const;
  std::string FormatInteger(int64_t value) const;

  // Surrounding whitespace is ignored; an optional sign, digits with the culture's group
  // separators between groups of three, the culture's decimal separator, an exponent, or one of
  // the words FormatDouble writes for NaN and the infinities. Nothing for any other text and for
  // a value beyond the type's range.
  std::optional<double> ParseDouble(std::string_view text) const;
  std::optional<float> ParseFloat(std::string_view text) const;
  std::optional<int32_t> ParseInt32(std::string_view text) const;
};

// A finite value as decimal digits: value = ±0.digits × 10^scale, with no leading or trailing
// zero in `digits()` (empty for zero). The digits are the fewest that read back as the value. They
// are held in place, not on the heap, since labels of numbers are rewritten during play.
struct ShortestDecimal {
  static constexpr size_t MAX_DIGITS = 17;  // a double needs at most 17 significant digits

  bool negative = false;
  std::array<char, MAX_DIGITS> digitChars{};
  size_t digitCount = 0;
  int scale = 0;

  std::string_view digits() const { return {digitChars.data(), digitCount}; }
};
ShortestDecimal ToShortestDecimal(double value);

// ---------------------------------------------------------------------------------------------
// [SECTION] Dates
// ---------------------------------------------------------------------------------------------

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DateTimeStyles {
  None,
  // Text without a zone names a universal time (the result is still given in local time).
  AssumeUniversal,
};

// A calendar date and time of day to the millisecond, years 1 to 9999, with what the reading
// refers to. Comparisons and differences use the readings alone, whatever their kinds: convert
// with ToLocalTime or ToUniversalTime first when kinds differ.
class DateTime {
 public:
  // 0001-01-01 00:00:00.000, unspecified.
  DateTime() = default;

  // Nothing when a part is out of range (month 1-12, a day the month has, hour 0-23, ...).
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute,
                                           int second, int millisecond = 0,
                                           DateTimeKind kind = DateTimeKind::Unspecified);
  static DateTime Now();
  static DateTime UtcNow();

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  DateTimeKind Kind() const { return _kind; }

  // The same moment in the device's time zone or in universal time. An unspecified reading is
  // taken as universal by ToLocalTime and as local by ToUniversalTime.
  DateTime ToLocalTime() const;
  DateTime ToUniversalTime() const;

  // Rounded to the millisecond and held within the calendar's range; NaN adds nothing.
  DateTime AddSeconds(double seconds) const;
  // How many seconds this reading is after `earlier` (negative when before).
  double SecondsSince(const DateTime& earlier) const;

  friend bool operator==(const DateTime& a, const DateTime& b) {
    return a._milliseconds == b._milliseconds;
  }
  friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
    return a._milliseconds <=> b._milliseconds;
  }

  // The culture's general form: its date, a blank, its time with seconds (milliseconds are not
  // written). Invariant: "12/23/2026 04:15:13"; en-US: "12/23/2026 4:15:13 AM".
  std::string ToString(const CultureInfo& culture) const;
  // Room for the longest general form, "12/23/2026 12:15:13 PM".
  static constexpr size_t MAX_TEXT_LENGTH = 22;
  using Text = std::array<char, MAX_TEXT_LENGTH>;
  // ToString written into `out`, for dates written during play: nothing goes to the heap.
  std::string_view Format(const CultureInfo& culture, Text& out) const;

  // Reads the culture's general form, leniently: surrounding whitespace, one- or two-digit day,
  // month, hour, minute and second, the time or its seconds left out, a fraction of a second, an
  // "AM"/"PM" designator; also year-first "2026-12-23T04:15:13" in any culture. A trailing "Z"
  // or "+hh:mm" names the zone: the moment is then given in local time. Without a zone the
  // reading is unspecified unless `styles` assumes universal time. Nothing when the text does
  // not read as a valid date.
  static std::optional<DateTime> Parse(std::string_view text, const CultureInfo& culture,
                                       DateTimeStyles styles = DateTimeStyles::None);

 private:
  DateTime(int64_t milliseconds, DateTimeKind kind) : _milliseconds(milliseconds), _kind(kind) {}

  int64_t _milliseconds = 0;  // since 0001-01-01 00:00:00.000 of the reading's own clock
  DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace engine
