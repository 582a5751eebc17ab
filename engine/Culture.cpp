/*
 * Writes and reads numbers and dates in the manner of a culture, without the C library's locale
 * settings. Numbers are written from their shortest round-trip digits, and read by rewriting the
 * text as plain ASCII for std::from_chars. A date is one count of milliseconds since the first day
 * of year 1, split into calendar parts when it is shown and built from checked parts when it is
 * read. Parsing takes the whole text or gives nothing. The current culture is kept per world and
 * is read from the environment on first use unless it was set before.
 */
#include "engine/Culture.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <limits>
#include <type_traits>

#include "engine/WorldLocal.h"

// [SECTION] Text helpers
// [SECTION] Cultures
// [SECTION] Numbers
// [SECTION] Dates

namespace engine {
namespace {

// ---------------------------------------------------------------------------------------------
// [SECTION] Text helpers
// ---------------------------------------------------------------------------------------------

constexpr std::string_view NO_BREAK_SPACE = "\u00A0";
constexpr std::string_view NARROW_NO_BREAK_SPACE = "\u202F";

bool IsSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
char ToLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (ToLower(text[i]) != ToLower(prefix[i])) return false;
  }
  return true;
}

// With equal lengths the prefix test covers the whole text.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWithIgnoreCase(a, b);
}

// Reads a text from left to right; every read either consumes what it matched or nothing.
class Reader {
 public:
  explicit Reader(std::string_view text) : _text(text) {}

  bool AtEnd() const { return _pos == _text.size(); }
  // Gives '\0' at the end, which is no digit, so loops on IsDigit(Peek()) stop there without a
  // test of their own.
  char Peek() const { return AtEnd() ? '\0' : _text[_pos]; }
  std::string_view Rest() const { return _text.substr(_pos); }
  void Advance(size_t count = 1) { _pos = std::min(_pos + count, _text.size()); }
  // Back to the start, for trying another form of the same text.
  void Rewind() { _pos = 0; }

  bool Skip(char c) {
    if (AtEnd() || _text[_pos] != c) return false;
    ++_pos;
    return true;
  }
  bool SkipAny(std::string_view characters) {
    if (AtEnd() || characters.find(_text[_pos]) == std::string_view::npos) return false;
    ++_pos;
    return true;
  }
  bool SkipWordIgnoreCase(std::string_view word) {
    if (!StartsWithIgnoreCase(Rest(), word)) return false;
    _pos += word.size();
    return true;
  }
  bool SkipSpaces() {
    const size_t start = _pos;
    while (!AtEnd() && IsSpace(_text[_pos])) ++_pos;
    return _pos != start;
  }
  // minDigits to maxDigits decimal digits (as many as there are, up to maxDigits).
  std::optional<int> Number(int minDigits, int maxDigits) {
    const size_t start = _pos;
    int value = 0;
    int count = 0;
    // Stops at maxDigits even if more digits follow; those stay for the next read. The calls here
    // ask for four at most, so the int cannot overflow.
    while (count < maxDigits && IsDigit(Peek())) {
      value = value * 10 + (Peek() - '0');
      ++_pos;
      ++count;
    }
    if (count < minDigits) {
      // Too few digits: the position goes back, so the caller can try something else from the same
      // place.
      _pos = start;
      return std::nullopt;
    }
    return value;
  }

 private:
  std::string_view _text;
  size_t _pos = 0;
};

// ---------------------------------------------------------------------------------------------
// [SECTION] Cultures
// ---------------------------------------------------------------------------------------------

const std::array<CultureInfo, 8>& KnownCultures() {
  using enum DateOrder;
  // Members not named in an entry keep the defaults that CultureInfo gives them.
  static const std::array<CultureInfo, 8> cultures{{
      {.name = "en-US",
       .decimalSeparator = '.',
       .groupSeparator = ",",
       .dateOrder = MonthDayYear,
       .dateSeparator = '/',
       .padDayMonth = false,
       .hour12 = true,
       .padHour = false},
      {.name = "en-GB",
       .decimalSeparator = '.',
       .groupSeparator = ",",
       .dateOrder = DayMonthYear,
       .dateSeparator = '/'},
      {.name = "de-DE",
       .decimalSeparator = ',',
       .groupSeparator = ".",
       .dateOrder = DayMonthYear,
       .dateSeparator = '.'},
      {.name = "fr-FR",
       .decimalSeparator = ',',
       .groupSeparator = std::string(NARROW_NO_BREAK_SPACE),
       .dateOrder = DayMonthYear,
       .dateSeparator = '/'},
      {.name = "ru-RU",
       .decimalSeparator = ',',
       .groupSeparator = std::string(NO_BREAK_SPACE),
       .dateOrder = DayMonthYear,
       .dateSeparator = '.'},
      {.name = "es-ES",
       .decimalSeparator = ',',
       .groupSeparator = ".",
       .dateOrder = DayMonthYear,
       .dateSeparator = '/',
       .padHour = false},
      {.name = "it-IT",
       .decimalSeparator = ',',
       .groupSeparator = ".",
       .dateOrder = DayMonthYear,
       .dateSeparator = '/'},
      {.name = "ja-JP",
       .decimalSeparator = '.',
       .groupSeparator = ",",
       .dateOrder = YearMonthDay,
       .dateSeparator = '/',
       .padHour = false},
  }};
  return cultures;
}

// Names compare without case and with "_" standing for "-", as POSIX locales write them.
bool SameCultureName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Both sides are folded the same way, so "de_DE", "DE-de" and "de-DE" are one name.
    const char x = a[i] == '_' ? '-' : ToLower(a[i]);
    const char y = b[i] == '_' ? '-' : ToLower(b[i]);
    if (x != y) return false;
  }
  return true;
}

// The device's culture as the current game sees it: read on its first use, one per world.
std::optional<CultureInfo>& DeviceCulture() {
  static WorldLocal<std::optional<CultureInfo>> culture;
  return *culture;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Numbers
// ---------------------------------------------------------------------------------------------

// Digits a type needs to round-trip: up to this many, the point stays inside or after them.
constexpr int DOUBLE_ROUND_TRIP_DIGITS = 17;
constexpr int FLOAT_ROUND_TRIP_DIGITS = 9;

constexpr std::string_view NAN_WORD = "NaN";
constexpr std::string_view INFINITY_WORD = "Infinity";

// Splits a value into sign, significant digits and scale, the place of the decimal point counted
// from the front of the digits. A value that is not finite gives the empty result, so callers that
// must tell NaN and infinity apart test for them first.
template <class T>
ShortestDecimal Shortest(T value) {
  ShortestDecimal result;
  if (!std::isfinite(value)) return result;
  // Scientific form "-d.ddde+xx" holds the shortest round-trip digits and their exponent.
  std::array<char, 64> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::scientific);
  const char* p = buffer.data();
  if (*p == '-') {
    result.negative = true;
    ++p;
  }
  for (; p < end && *p != 'e'; ++p) {
    if (*p != '.' && result.digitCount < result.digitChars.size()) {
      result.digitChars[result.digitCount++] = *p;
    }
  }
  int exponent = 0;
  if (p < end) {
    ++p;  // 'e'
    // std::from_chars takes a minus sign but no plus, so the plus is stepped over.
    if (p < end && *p == '+') ++p;
    std::from_chars(p, end, exponent);
  }
  // Zeros at the end carry no value once the scale is known. For zero itself this removes the only
  // digit, and an empty digit list is how callers recognise it.
  while (result.digitCount > 0 && result.digitChars[result.digitCount - 1] == '0') {
    --result.digitCount;
  }
  // 1234.5 is "1.2345e+03": digits 12345, exponent 3, scale 4. 0.05 is "5e-02": digit 5, exponent
  // -2, scale -1, which stands for 0.5 times ten to the -1.
  result.scale = result.digitCount == 0 ? 0 : exponent + 1;
  return result;
}

// Lays the shortest digits out either plainly or with an exponent, depending on the scale. No
// group separators are written, and the decimal separator is the one thing taken from the culture.
template <class T>
std::string FormatFloating(T value, int roundTripDigits, char decimalSeparator) {
  if (std::isnan(value)) return std::string(NAN_WORD);
  if (std::isinf(value)) return (value < 0 ? "-" : "") + std::string(INFINITY_WORD);
  const ShortestDecimal decimal = Shortest(value);
  const std::string_view digits = decimal.digits();
  // Zero has no digits left; negative zero comes here too and loses its sign.
  if (digits.empty()) return "0";

  const int count = static_cast<int>(digits.size());
  const int scale = decimal.scale;
  std::string text = decimal.negative ? "-" : "";
  // For a double, 1e16 has scale 17 and is written out in full, while 1e17 has scale 18 and
  // becomes "1E+17". At the small end 0.0001 has scale -3 and stays plain, and 0.00001 has scale
  // -4 and becomes "1E-05".
  if (scale > std::max(count, roundTripDigits) || scale < -3) {
    text += digits[0];
    if (count > 1) {
      text += decimalSeparator;
      text.append(digits, 1);
    }
    const int exponent = scale - 1;
    const std::string exponentDigits = std::to_string(std::abs(exponent));
    text += exponent < 0 ? "E-" : "E+";
    // The exponent has at least two digits.
    if (exponentDigits.size() < 2) text += '0';
    text += exponentDigits;
  } else if (scale <= 0) {
    text += '0';
    text += decimalSeparator;
    // For 0.05 the scale is -1, so one zero goes between the separator and the 5.
    text.append(static_cast<size_t>(-scale), '0');
    text += digits;
  } else if (scale >= count) {
    text += digits;
    // 1200 has digits 12 and scale 4, so two zeros fill it up to the units.
    text.append(static_cast<size_t>(scale - count), '0');
  } else {
    // 1234.5 has five digits and scale 4: four go before the separator and one after it.
    text.append(digits, 0, static_cast<size_t>(scale));
    text += decimalSeparator;
    text.append(digits, static_cast<size_t>(scale));
  }
  return text;
}

// Length of the culture's group separator at the start of `text`, or 0. Where the culture groups
// with a no-break space, a plain space (what a keyboard types) and the other no-break space count
// too.
size_t GroupSeparatorLength(std::string_view text, const std::string& group) {
  if (group.empty()) return 0;
  if (text.starts_with(group)) return group.size();
  // The three spaces differ in length as UTF-8 (one, two and three bytes), which is why the length
  // of the one that matched is returned and not that of the culture's own.
  const bool spaceLike = group == " " || group == NO_BREAK_SPACE || group == NARROW_NO_BREAK_SPACE;
  if (!spaceLike) return 0;
  for (std::string_view space : {std::string_view(" "), NO_BREAK_SPACE, NARROW_NO_BREAK_SPACE}) {
    if (text.starts_with(space)) return space.size();
  }
  return 0;
}

// Rewrites a number of the culture as the plain ASCII that std::from_chars reads ("-1234.5e-3"):
// nothing when the text is not such a number. Integers have neither fraction nor exponent.
std::optional<std::string> ToPlainNumber(std::string_view text, const CultureInfo& culture,
                                         bool integer) {
  // The sign is optional. A plus is read but not copied, because std::from_chars refuses it.
  std::string plain;
  Reader reader(text);
  if (reader.Skip('-')) {
    plain += '-';
  } else {
    reader.Skip('+');
  }

  // groupDigits counts the digits since the last separator. The first group may have one to three
  // digits and each later one needs exactly three: in en-US "12,345" passes, while "1234,567"
  // fails at its comma.
  int integerDigits = 0;
  int groupDigits = 0;
  bool grouped = false;
  while (!reader.AtEnd()) {
    if (IsDigit(reader.Peek())) {
      plain += reader.Peek();
      reader.Advance();
      ++integerDigits;
      ++groupDigits;
      continue;
    }
    const size_t separator = GroupSeparatorLength(reader.Rest(), culture.groupSeparator);
    // Whatever is neither a digit nor a separator ends the integer part, as does a separator
    // before the first digit; the steps below decide whether the rest can be read.
    if (separator == 0 || integerDigits == 0) break;
    // Separators only between whole groups: in de-DE "1.5" is a slip, not fifteen.
    if (grouped ? groupDigits != 3 : groupDigits > 3) return std::nullopt;
    grouped = true;
    groupDigits = 0;
    reader.Advance(separator);
  }
  // The last group has no separator after it, so it is checked here: "1,23" is refused in en-US.
  if (grouped && groupDigits != 3) return std::nullopt;

  int fractionDigits = 0;
  // For an integer the separator stays unread, so "1.0" fails at the end-of-text test below.
  if (!integer && reader.Skip(culture.decimalSeparator)) {
    plain += '.';
    while (IsDigit(reader.Peek())) {
      plain += reader.Peek();
      reader.Advance();
      ++fractionDigits;
    }
  }
  // Digits on one side of the separator are enough, so ".5" and "5." go on from here but a
  // separator alone does not.
  if (integerDigits + fractionDigits == 0) return std::nullopt;

  if (!integer && reader.SkipAny("eE")) {
    plain += 'e';
    if (reader.Skip('-')) {
      plain += '-';
    } else {
      reader.Skip('+');
    }
    int exponentDigits = 0;
    while (IsDigit(reader.Peek())) {
      plain += reader.Peek();
      reader.Advance();
      ++exponentDigits;
    }
    // An "e" must be followed by digits: "1e" and "1e-" are refused.
    if (exponentDigits == 0) return std::nullopt;
  }
  if (!reader.AtEnd()) return std::nullopt;
  return plain;
}

// The words for NaN and infinity are tried first, for floating types only, since ToPlainNumber
// knows nothing but digits, signs and separators. Everything else is rewritten and then converted.
template <class T>
std::optional<T> ParseNumber(std::string_view text, const CultureInfo& culture) {
  text = Trim(text);
  if constexpr (std::is_floating_point_v<T>) {
    if (EqualsIgnoreCase(text, NAN_WORD)) return std::numeric_limits<T>::quiet_NaN();
    std::string_view magnitude = text;
    const bool negative = magnitude.starts_with('-');
    // One sign at most is taken off, so "+Infinity" and "-infinity" match while "--Infinity" does
    // not. NaN is compared with the text as it stands and takes no sign.
    if (negative || magnitude.starts_with('+')) magnitude.remove_prefix(1);
    if (EqualsIgnoreCase(magnitude, INFINITY_WORD)) {
      return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    }
  }
  const std::optional<std::string> plain =
      ToPlainNumber(text, culture, /*integer=*/!std::is_floating_point_v<T>);
  if (!plain) return std::nullopt;
  T value{};
  const char* end = plain->data() + plain->size();
  const auto [stop, error] = std::from_chars(plain->data(), end, value);
  // A number outside the type's range ends here as well: "3000000000" is well formed but gives
  // nothing as an int32_t.
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Dates
// ---------------------------------------------------------------------------------------------

constexpr int64_t MS_PER_SECOND = 1000;
constexpr int64_t MS_PER_DAY = 86'400 * MS_PER_SECOND;

// Readings count from the first day of the calendar, proleptic Gregorian.
constexpr std::chrono::sys_days FIRST_DAY{std::chrono::year{1} / 1 / 1};

// Days from the first day of year 1, which itself is day 0; 1 January 1970 is day 719162. The date
// must exist: FromParts checks that before it calls this.
constexpr int64_t DaysFromCivil(int year, int month, int day) {
  const std::chrono::sys_days date{std::chrono::year{year} / static_cast<unsigned>(month) /
                                   static_cast<unsigned>(day)};
  return (date - FIRST_DAY).count();
}

constexpr int64_t UNIX_EPOCH_MS = DaysFromCivil(1970, 1, 1) * MS_PER_DAY;
// The last millisecond of the year 9999, taken as one less than the start of the year 10000.
constexpr int64_t MAX_MS = DaysFromCivil(10000, 1, 1) * MS_PER_DAY - 1;

struct Parts {
  int year, month, day, hour, minute, second, millisecond;
};

// Needs a reading of zero or more: division rounds toward zero, so a negative one would give the
// wrong day and negative times. Clamp and the range checks in this code keep to that.
Parts Split(int64_t milliseconds) {
  const std::chrono::year_month_day date{FIRST_DAY + std::chrono::days{milliseconds / MS_PER_DAY}};
  int64_t rest = milliseconds % MS_PER_DAY;
  Parts parts{};
  parts.year = static_cast<int>(date.year());
  parts.month = static_cast<int>(static_cast<unsigned>(date.month()));
  parts.day = static_cast<int>(static_cast<unsigned>(date.day()));
  // A rest of 3,725,004 ms gives hour 1, minute 2, second 5 and millisecond 4.
  parts.hour = static_cast<int>(rest / 3'600'000);
  rest %= 3'600'000;
  parts.minute = static_cast<int>(rest / 60'000);
  rest %= 60'000;
  parts.second = static_cast<int>(rest / MS_PER_SECOND);
  parts.millisecond = static_cast<int>(rest % MS_PER_SECOND);
  return parts;
}

int64_t Clamp(int64_t milliseconds) {
  return std::clamp<int64_t>(milliseconds, 0, MAX_MS);
}

// Seconds since 1970 (rounded down) and the milliseconds past them.
std::pair<std::time_t, int64_t> ToUnix(int64_t milliseconds) {
  const int64_t sinceEpoch = milliseconds - UNIX_EPOCH_MS;
  int64_t seconds = sinceEpoch / MS_PER_SECOND;
  int64_t rest = sinceEpoch % MS_PER_SECOND;
  // Division rounds toward zero, but the seconds must round down for times before 1970: -1 ms
  // first gives 0 and -1, and becomes second -1 with 999 ms past it.
  if (rest < 0) {
    --seconds;
    rest += MS_PER_SECOND;
  }
  return {static_cast<std::time_t>(seconds), rest};
}

// Appends to a fixed buffer that is known to have room.
class TextWriter {
 public:
  explicit TextWriter(char* start) : _start(start), _at(start) {}

  // No bounds are checked, so whoever supplies the buffer must make it large enough for the
  // longest text.
  void Put(char c) { *_at++ = c; }
  void Put(std::string_view text) { _at = std::copy(text.begin(), text.end(), _at); }
  // `value` (0 to 9999) with leading zeros up to `width` digits.
  void PutPadded(int value, size_t width) {
    std::array<char, 4> digits;
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    const auto count = static_cast<size_t>(end - digits.data());
    // The width is a minimum: 7 with width 2 gives "07", and 12 with width 1 still gives "12".
    for (size_t i = count; i < width; ++i) Put('0');
    Put(std::string_view(digits.data(), count));
  }
  std::string_view Text() const { return {_start, static_cast<size_t>(_at - _start)}; }

 private:
  char* _start;
  char* _at;
};

// The zone after the time: "Z", or "+hh:mm", "+hhmm", "+hh" (or "-"), in minutes east of UTC.
struct Zone {
  bool given = false;  // no zone written
  int minutesEast = 0;
};

// Nothing when a zone is written but not well formed.
std::optional<Zone> ReadZone(Reader& reader) {
  if (reader.SkipAny("Zz")) return Zone{true, 0};
  const bool east = reader.Skip('+');
  // Neither "Z" nor a sign means that no zone was written, which is a valid result. Nothing was
  // consumed, so the caller still sees any other text that is left.
  if (!east && !reader.Skip('-')) return Zone{};
  const std::optional<int> hours = reader.Number(2, 2);
  if (!hours || *hours > 14) return std::nullopt;
  int minutes = 0;
  const bool colon = reader.Skip(':');
  // Minutes may be left out only if the text ends after the hours. "+05:30" and "+0530" both give
  // 330, "+05" gives 300, and "+05:" is refused.
  if (colon || !reader.AtEnd()) {
    const std::optional<int> read = reader.Number(2, 2);
    if (!read || *read > 59) return std::nullopt;
    minutes = *read;
  }
  const int offset = *hours * 60 + minutes;
  return Zone{true, east ? offset : -offset};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CultureInfo
// ---------------------------------------------------------------------------------------------

const CultureInfo& CultureInfo::Invariant() {
  static const CultureInfo invariant{};
  return invariant;
}

const CultureInfo* CultureInfo::Find(std::string_view name) {
  // An empty name means the invariant culture, whereas an unknown one gives nullptr. The pointers
  // lead to static objects, so they stay valid and need no release.
  if (name.empty()) return &Invariant();
  for (const CultureInfo& culture : KnownCultures()) {
    if (SameCultureName(culture.name, name)) return &culture;
  }
  return nullptr;
}

CultureInfo CultureInfo::FromLocaleName(std::string_view localeName) {
  // "de_DE.UTF-8@euro": language and territory come before the codeset and the modifier.
  const std::string_view name = localeName.substr(0, localeName.find_first_of(".@"));
  const CultureInfo* culture = name.empty() ? nullptr : Find(name);
  // Names such as "C" and "POSIX" are not in the table and end up here as the invariant culture.
  return culture != nullptr ? *culture : Invariant();
}

CultureInfo CultureInfo::FromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first variable that is set and not empty decides, even if its culture is unknown; the
    // later ones are then not looked at.
    if (value != nullptr && *value != '\0') return FromLocaleName(value);
  }
  return Invariant();
}

CultureInfo CultureInfo::Current() {
  std::optional<CultureInfo>& culture = DeviceCulture();
  // Filled once: later changes to the environment have no effect on this world, and a culture
  // given to SetCurrent beforehand keeps the environment from being read at all.
  if (!culture) culture = FromEnvironment();
  return *culture;
}

void CultureInfo::SetCurrent(CultureInfo culture) { DeviceCulture() = std::move(culture); }

std::string CultureInfo::FormatDouble(double value) const {
  return FormatFloating(value, DOUBLE_ROUND_TRIP_DIGITS, decimalSeparator);
}

std::string CultureInfo::FormatFloat(float value) const {
  // The value stays a float all the way, since the shortest digits depend on the type: 0.1f gives
  // "0.1", but widened to double it would give 0.10000000149011612.
  return FormatFloating(value, FLOAT_ROUND_TRIP_DIGITS, decimalSeparator);
}

std::string CultureInfo::FormatInteger(int64_t value) const {
  // Plain digits in every culture, without group separators.
  return std::to_string(value);
}

std::optional<double> CultureInfo::ParseDouble(std::string_view text) const {
  return ParseNumber<double>(text, *this);
}

std::optional<float> CultureInfo::ParseFloat(std::string_view text) const {
  return ParseNumber<float>(text, *this);
}

std::optional<int32_t> CultureInfo::ParseInt32(std::string_view text) const {
  return ParseNumber<int32_t>(text, *this);
}

ShortestDecimal ToShortestDecimal(double value) {
  return Shortest(value);
}

// ---------------------------------------------------------------------------------------------
// DateTime
// ---------------------------------------------------------------------------------------------

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute,
                                            int second, int millisecond, DateTimeKind kind) {
  // These ranges are tested before the chrono types are built, because std::chrono::month and day
  // do not promise to keep numbers above 255. The day is only roughly bounded here.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) {
    return std::nullopt;
  }
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  // date.ok() knows the length of each month and the leap years, so 30 February is refused here.
  // Second 60 is refused as well.
  if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
      second > 59 || millisecond < 0 || millisecond > 999) {
    return std::nullopt;
  }
  const int64_t milliseconds = DaysFromCivil(year, month, day) * MS_PER_DAY +
                               ((hour * 60 + minute) * 60 + second) * MS_PER_SECOND + millisecond;
  return DateTime(milliseconds, kind);
}

DateTime DateTime::UtcNow() {
  using namespace std::chrono;
  const int64_t sinceEpoch =
      duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  // The system clock counts from 1970, so the epoch's own reading is added to count from year 1.
  return DateTime(Clamp(UNIX_EPOCH_MS + sinceEpoch), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
  return UtcNow().ToLocalTime();
}

int DateTime::Year() const {
  // Each of these getters splits the whole reading again. Code that needs several parts can call
  // Split once, as Format does.
  return Split(_milliseconds).year;
}
int DateTime::Month() const {
  return Split(_milliseconds).month;
}
int DateTime::Day() const {
  return Split(_milliseconds).day;
}
int DateTime::Hour() const {
  return Split(_milliseconds).hour;
}
int DateTime::Minute() const {
  return Split(_milliseconds).minute;
}
int DateTime::Second() const {
  return Split(_milliseconds).second;
}
int DateTime::Millisecond() const {
  return Split(_milliseconds).millisecond;
}

DateTime DateTime::ToLocalTime() const {
  // A local reading already includes the zone's offset; converting it again would add it twice.
  if (_kind == DateTimeKind::Local) return *this;
  const auto [seconds, rest] = ToUnix(_milliseconds);
  std::tm local{};
  // If the system cannot convert the time, the numbers stay as they are and only the kind changes.
  if (localtime_r(&seconds, &local) == nullptr) return DateTime(_milliseconds, DateTimeKind::Local);
  // tm_gmtoff is seconds east of UTC at that very instant, summer time included: 7200 moves the
  // reading two hours on.
  return DateTime(Clamp(_milliseconds + static_cast<int64_t>(local.tm_gmtoff) * MS_PER_SECOND),
                  DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
  if (_kind == DateTimeKind::Utc) return *this;
  const Parts parts = Split(_milliseconds);
  std::tm local{};
  // std::tm counts years from 1900 and months from 0.
  local.tm_year = parts.year - 1900;
  local.tm_mon = parts.month - 1;
  local.tm_mday = parts.day;
  local.tm_hour = parts.hour;
  local.tm_min = parts.minute;
  local.tm_sec = parts.second;
  local.tm_isdst = -1;  // let the zone's rules say whether summer time applies
  const std::time_t seconds = std::mktime(&local);
  // mktime works in whole seconds, so the milliseconds are put back afterwards.
  return DateTime(
      Clamp(UNIX_EPOCH_MS + static_cast<int64_t>(seconds) * MS_PER_SECOND + parts.millisecond),
      DateTimeKind::Utc);
}

DateTime DateTime::AddSeconds(double seconds) const {
  // NaN would pass through the clamp and has no integer value to be cast to, so it leaves the time
  // unchanged.
  if (std::isnan(seconds)) return *this;
  const double target = static_cast<double>(_milliseconds) + std::round(seconds * 1000.0);
  // Clamped while still a double, because casting a value beyond int64_t is undefined. An infinite
  // argument therefore lands on the first or the last moment.
  const double clamped = std::clamp(target, 0.0, static_cast<double>(MAX_MS));
  return DateTime(static_cast<int64_t>(clamped), _kind);
}

double DateTime::SecondsSince(const DateTime& earlier) const {
  // Subtracts the readings as they stand, whatever their kinds, so a local and a UTC time would
  // also differ by the zone's offset. The result is negative if `earlier` is in fact later.
  return static_cast<double>(_milliseconds - earlier._milliseconds) / 1000.0;
}

std::string DateTime::ToString(const CultureInfo& culture) const {
  Text text;
  // Format returns a view into the local buffer, so it is copied before the buffer goes.
  return std::string(Format(culture, text));
}

// Writes into `out` and returns a view of the part used, which is valid only as long as `out`
// lives and is not written again. The longest form, such as "12/31/2024 11:59:59 PM", takes 22
// characters, and Text must have room for it.
std::string_view DateTime::Format(const CultureInfo& culture, Text& out) const {
  const Parts parts = Split(_milliseconds);
  const size_t dayMonthWidth = culture.padDayMonth ? 2 : 1;
  TextWriter text(out.data());
  auto appendDay = [&] { text.PutPadded(parts.day, dayMonthWidth); };
  auto appendMonth = [&] { text.PutPadded(parts.month, dayMonthWidth); };
  auto appendYear = [&] { text.PutPadded(parts.year, 4); };
  auto separator = [&] { text.Put(culture.dateSeparator); };
  switch (culture.dateOrder) {
    case DateOrder::MonthDayYear:
      appendMonth(), separator(), appendDay(), separator(), appendYear();
      break;
    case DateOrder::DayMonthYear:
      appendDay(), separator(), appendMonth(), separator(), appendYear();
      break;
    case DateOrder::YearMonthDay:
      appendYear(), separator(), appendMonth(), separator(), appendDay();
      break;
  }
  text.Put(' ');
  int hour = parts.hour;
  if (culture.hour12) {
    // Hours 0 and 12 both give 0 here and are shown as 12; 13 becomes 1.
    hour %= 12;
    if (hour == 0) hour = 12;
  }
  text.PutPadded(hour, culture.padHour ? 2 : 1);
  text.Put(':');
  text.PutPadded(parts.minute, 2);
  text.Put(':');
  text.PutPadded(parts.second, 2);
  // Uses the hour of the 24-hour day, since `hour` has been folded by now.
  if (culture.hour12) text.Put(parts.hour < 12 ? " AM" : " PM");
  return text.Text();
}

// Reads a date, then optionally a time, AM or PM and a zone. Each step takes its piece from the
// same reader, and the text must be used up at the end. A reading with a zone, or one assumed to
// be universal, is returned as local time.
std::optional<DateTime> DateTime::Parse(std::string_view text, const CultureInfo& culture,
                                        DateTimeStyles styles) {
  Reader reader(Trim(text));

  std::optional<int> year;
  std::optional<int> month;
  std::optional<int> day;
  // Year first with dashes is understood in every culture.
  year = reader.Number(4, 4);
  // Four digits alone do not settle the form: "2024/3/5" also starts with them, so the dash
  // decides between this branch and the culture's order.
  if (year && reader.Skip('-')) {
    month = reader.Number(1, 2);
    day = reader.Skip('-') ? reader.Number(1, 2) : std::nullopt;
  } else {
    // A year left over from the try above cannot slip through: with four leading digits a day or
    // month takes two, finds a digit where the separator should be, and the date stays incomplete.
    reader.Rewind();
    const char separator = culture.dateSeparator;
    auto readYear = [&] { year = reader.Number(4, 4); };
    auto readMonth = [&] { month = reader.Number(1, 2); };
    auto readDay = [&] { day = reader.Number(1, 2); };
    auto next = [&] { return reader.Skip(separator); };
    switch (culture.dateOrder) {
      case DateOrder::MonthDayYear:
        readMonth();
        // A missing separator leaves the parts after it unset, which the test below the switch
        // refuses.
        if (next()) readDay();
        if (next()) readYear();
        break;
      case DateOrder::DayMonthYear:
        readDay();
        if (next()) readMonth();
        if (next()) readYear();
        break;
      case DateOrder::YearMonthDay:
        readYear();
        if (next()) readMonth();
        if (next()) readDay();
        break;
    }
  }
  if (!year || !month || !day) return std::nullopt;

  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  if (!reader.AtEnd()) {
    // The time needs a "T" or white space before it, so a zone straight after the date is refused.
    if (!reader.Skip('T') && !reader.SkipSpaces()) return std::nullopt;
    const std::optional<int> hours = reader.Number(1, 2);
    const std::optional<int> minutes = reader.Skip(':') ? reader.Number(1, 2) : std::nullopt;
    // Hours without minutes are not a time; seconds may be left out.
    if (!hours || !minutes) return std::nullopt;
    hour = *hours;
    minute = *minutes;
    if (reader.Skip(':')) {
      const std::optional<int> seconds = reader.Number(1, 2);
      if (!seconds) return std::nullopt;
      second = *seconds;
      if (reader.Skip('.')) {
        // Up to seven digits of a fraction; the milliseconds are its first three.
        int digits = 0;
        while (digits < 7 && IsDigit(reader.Peek())) {
          // Digits four to seven are read but dropped: ".1234567" gives 123 ms. An eighth digit
          // stays unread and makes the whole text fail below.
          if (digits < 3) millisecond = millisecond * 10 + (reader.Peek() - '0');
          reader.Advance();
          ++digits;
        }
        if (digits == 0) return std::nullopt;
        // Short fractions are filled up to three places: ".5" reads 5, then becomes 50 and 500.
        for (int i = digits; i < 3; ++i) millisecond *= 10;
      }
    }
    reader.SkipSpaces();
    const bool am = reader.SkipWordIgnoreCase("AM");
    const bool pm = !am && reader.SkipWordIgnoreCase("PM");
    if (am || pm) {
      if (hour < 1 || hour > 12) return std::nullopt;
      // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
      hour = hour % 12 + (pm ? 12 : 0);
      reader.SkipSpaces();
    }
  }
  const std::optional<Zone> zone = ReadZone(reader);
  if (!zone || !reader.AtEnd()) return std::nullopt;

  const std::optional<DateTime> reading =
      FromParts(*year, *month, *day, hour, minute, second, millisecond);
  // The month, the day and the 24-hour time were read as mere digits; FromParts is what refuses a
  // month 13 or an hour 25.
  if (!reading) return std::nullopt;
  // Without a zone the reading is returned as written, with no conversion.
  if (!zone->given && styles != DateTimeStyles::AssumeUniversal) return reading;

  // Zones east of UTC are ahead of it, so their offset is taken off: 12:00+02:00 is 10:00 UTC. An
  // assumed UTC time has offset 0.
  const int64_t universal = reading->_milliseconds - int64_t{zone->minutesEast} * 60'000;
  // The offset can push a date past either end of the calendar; such a text is refused rather than
  // clamped to another moment.
  if (universal < 0 || universal > MAX_MS) return std::nullopt;
  return DateTime(universal, DateTimeKind::Utc).ToLocalTime();
}

}  // namespace engine
