/*
 * Checks how cultures write and read numbers and dates, how a culture is chosen from locale names
 * and the environment, and how calendar arithmetic and time zones behave. Most tests walk a table
 * of cases: Culture() turns a name into its culture, At() builds the expected DateTime, and the
 * streamed text tells which row failed. Tests that depend on environment variables change them
 * through ScopedEnvironment, whose destructor restores them, so a change of locale or zone does
 * not leak into later tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Culture.h"
#include "engine/World.h"

namespace engine {
namespace {

// A value-returning function cannot use ASSERT, so an unknown name records a failure and the test
// goes on with the invariant culture instead of a null reference. The empty name finds the
// invariant culture and is no failure.
const CultureInfo& Culture(std::string_view name) {
  const CultureInfo* culture = CultureInfo::Find(name);
  EXPECT_NE(culture, nullptr) << name;
  return culture != nullptr ? *culture : CultureInfo::Invariant();
}

// The parts must form a real date, since the result is unwrapped without a check. Left-out parts
// give midnight with an unspecified kind.
DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
            int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified) {
  return DateTime::FromParts(year, month, day, hour, minute, second, millisecond, kind).value();
}

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnvironment {
 public:
  // An empty entry means that the variable did not exist before, so it is removed rather than set
  // to an empty string. The zone is reloaded once, after TZ may have been put back.
  ~ScopedEnvironment() {
    for (const auto& [name, value] : _saved) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    tzset();
  }
  // Only the first call for a name saves the old value, so a test may set TZ twice and still get
  // the original back. A null value removes the variable, which differs from setting it to "".
  void Set(const std::string& name, const char* value) {
    if (!_saved.contains(name)) {
      // The text is copied into a string because setenv may invalidate the pointer that getenv
      // returned.
      const char* old = std::getenv(name.c_str());
      _saved[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value != nullptr) {
      setenv(name.c_str(), value, 1);
    } else {
      unsetenv(name.c_str());
    }
    // The C library keeps its own copy of the zone, so a new TZ has to be loaded explicitly.
    tzset();
  }

 private:
  std::map<std::string, std::optional<std::string>> _saved;
};

// ---------------------------------------------------------------------------------------------
// Numbers
// ---------------------------------------------------------------------------------------------

TEST(CultureNumbersTest, InvariantWritesShortestDigitsAndSwitchesToExponentForm) {
  struct Case {
    double value;
    const char* text;
  };
  // The rows pin both switches to exponent form: 1e16 is still written out but 1e17 is not, and
  // 0.0001 is but 0.00001 is not. The exponent carries a sign and at least two digits. At the size
  // of 12345678901234567 doubles lie 2 apart, so the literal itself becomes ...568 before it is
  // formatted.
  const Case cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.5, "1.5"},
      {-2.25, "-2.25"},
      {0.1, "0.1"},
      {1.0 / 3.0, "0.3333333333333333"},
      {123456789.125, "123456789.125"},
      {1e16, "10000000000000000"},
      {12345678901234567.0, "12345678901234568"},
      {1e17, "1E+17"},
      {1.5e20, "1.5E+20"},
      {1e129, "1E+129"},
      {-2.5e200, "-2.5E+200"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {-1.25e-7, "-1.25E-07"},
      {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
      {std::numeric_limits<double>::denorm_min(), "5E-324"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CultureInfo::Invariant().FormatDouble(c.value), c.text) << c.text;
  }
}

TEST(CultureNumbersTest, FloatsAndIntegersAreWrittenInTheirOwnShortestForm) {
  const CultureInfo& invariant = CultureInfo::Invariant();
  EXPECT_EQ(invariant.FormatFloat(0.1f), "0.1");  // not the double's 0.10000000149011612
  EXPECT_EQ(invariant.FormatFloat(-60.0f), "-60");
  // The nearest float is 123456792. Its shortest distinguishing digits are 12345679, and a zero
  // fills the last place. Floats also switch to exponent form earlier than doubles, as 1e10f
  // shows.
  EXPECT_EQ(invariant.FormatFloat(123456789.0f), "123456790");  // float digits only
  EXPECT_EQ(invariant.FormatFloat(1e10f), "1E+10");
  EXPECT_EQ(Culture("de-DE").FormatFloat(0.25f), "0,25");
  EXPECT_EQ(invariant.FormatInteger(0), "0");
  EXPECT_EQ(invariant.FormatInteger(-1234567), "-1234567");
  EXPECT_EQ(Culture("de-DE").FormatInteger(1234567), "1234567");  // never grouped
}

TEST(CultureNumbersTest, DecimalCommaCulturesReadBackWhatTheyWrite) {
  // The values cover plain and exponent form, a fraction without end and the smallest positive
  // double. Exact comparison is right here, because shortest digits must still identify the same
  // double.
  const std::vector<double> values = {0.0,    1.5,     -2.25,  0.1,       1.0 / 3.0, 12345.678,
                                      1e-7,   -2.5e20, 1e129,  6.02e23,   1e16,      0.0001,
                                      999.99, 1e300,   5e-324, -1234567.0};
  for (const char* name : {"de-DE", "fr-FR", "ru-RU", "es-ES", "it-IT", "en-US", ""}) {
    const CultureInfo& culture = Culture(name);
    for (double value : values) {
      const std::string text = culture.FormatDouble(value);
      const std::optional<double> back = culture.ParseDouble(text);
      ASSERT_TRUE(back.has_value()) << name << " " << text;
      EXPECT_EQ(*back, value) << name << " " << text;
    }
    // 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already 16777216. The
    // round trip is measured against that stored value.
    for (float value : {0.1f, -3.75f, 1e-20f, 16777217.0f, 3.4e38f}) {
      const std::string text = culture.FormatFloat(value);
      EXPECT_EQ(culture.ParseFloat(text), value) << name << " " << text;
    }
  }
  EXPECT_EQ(Culture("de-DE").FormatDouble(1234.5), "1234,5");
  EXPECT_EQ(Culture("fr-FR").FormatDouble(-0.75), "-0,75");
  EXPECT_EQ(Culture("de-DE").FormatDouble(1.5e20), "1,5E+20");
}

TEST(CultureNumbersTest, ParseDoubleReadsOnlyTheCulturesOwnNotation) {
  struct Case {
    const char* culture;
    const char* text;
    std::optional<double> expected;
  };
  // An empty optional marks rows that must be refused. Comparing optionals checks both presence
  // and value, so one table serves both outcomes.
  const std::optional<double> bad;
  // Group separators may be left out, but where present they must cut off groups of three:
  // "1,234,567.25" is read, "12,34,567" is not. That rule keeps cultures apart, since the German
  // "1.5" would be a group of one digit and is refused instead of becoming 15. Spaces around the
  // number are skipped, but not after the sign. A value too large for a double, such as "1e400",
  // is refused rather than turned into infinity.
  const Case cases[] = {
      {"", "42", 42.0},
      {"", "  -1.5 \t", -1.5},
      {"", "+.5", 0.5},
      {"", "7.", 7.0},
      {"", "1,234,567.25", 1234567.25},
      {"", "1.5e3", 1500.0},
      {"", "2E-2", 0.02},
      {"", "infinity", std::numeric_limits<double>::infinity()},
      {"", "-Infinity", -std::numeric_limits<double>::infinity()},
      {"de-DE", "1.234,5", 1234.5},
      {"de-DE", "1234,5", 1234.5},
      {"de-DE", "-0,001", -0.001},
      {"de-DE", "1,5E-3", 0.0015},
      {"fr-FR", "1\u202F234,5", 1234.5},
      {"fr-FR", "1 234 567,5", 1234567.5},  // a typed space stands for the no-break one
      {"ru-RU", "1\u00A0000,25", 1000.25},
      // Wrong or broken notation reads as nothing.
      {"", "", bad},
      {"", "   ", bad},
      {"", "abc", bad},
      {"", "1.2.3", bad},
      {"", "1,5", bad},  // a group of one digit is a slip, not fifteen
      {"", "12,34,567", bad},
      {"", "1,234,", bad},
      {"", ",123", bad},
      {"", "1,234.5,6", bad},
      {"", "1e", bad},
      {"", "1e+", bad},
      {"", "--1", bad},
      {"", "- 1", bad},
      {"", "1 2", bad},
      {"", ".", bad},
      {"", "-", bad},
      {"", "0x10", bad},
      {"", "1e400", bad},
      {"de-DE", "1.5", bad},
      {"de-DE", "1,2,3", bad},
      {"de-DE", "1.234.5", bad},
      {"en-US", "1,5", bad},
  };
  for (const Case& c : cases) {
    const std::optional<double> parsed = Culture(c.culture).ParseDouble(c.text);
    EXPECT_EQ(parsed, c.expected) << "\"" << c.text << "\" in \"" << c.culture << "\"";
  }
  // NaN differs from itself, so it cannot stand in the table. The fallback of 0.0 makes a refused
  // text fail here too.
  EXPECT_TRUE(std::isnan(CultureInfo::Invariant().ParseDouble("NaN").value_or(0.0)));
}

TEST(CultureNumbersTest, ParseInt32ReadsWholeNumbersWithinRange) {
  struct Case {
    const char* culture;
    const char* text;
    std::optional<int32_t> expected;
  };
  const std::optional<int32_t> bad;
  // Both ends of the range are tried with their first neighbour outside; the negative end reaches
  // one further than the positive. The twenty-digit row would overflow even 64 bits, so digits
  // cannot simply be summed up and checked at the end. A decimal separator is refused even before
  // a zero, as in the German "1,0".
  const Case cases[] = {
      {"", "0", 0},
      {"", " -17 ", -17},
      {"", "+5", 5},
      {"", "2147483647", 2147483647},
      {"", "-2147483648", std::numeric_limits<int32_t>::min()},
      {"", "1,000", 1000},
      {"de-DE", "1.000.000", 1000000},
      {"", "2147483648", bad},
      {"", "-2147483649", bad},
      {"", "99999999999999999999", bad},
      {"", "1.5", bad},
      {"", "1e3", bad},
      {"", "12a", bad},
      {"", "", bad},
      {"de-DE", "1,0", bad},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Culture(c.culture).ParseInt32(c.text), c.expected)
        << "\"" << c.text << "\" in \"" << c.culture << "\"";
  }
}

// The value is 0.DIGITS times ten to the scale: 0.12345 * 10^4 is 1234.5, and 0.125 * 10^-2 is
// 0.00125. The sign is kept apart from the digits.
TEST(CultureNumbersTest, ShortestDecimalGivesDigitsAndScale) {
  const ShortestDecimal big = ToShortestDecimal(-1234.5);
  EXPECT_TRUE(big.negative);
  EXPECT_EQ(big.digits(), "12345");
  EXPECT_EQ(big.scale, 4);
  const ShortestDecimal small = ToShortestDecimal(0.00125);
  EXPECT_EQ(small.digits(), "125");
  EXPECT_EQ(small.scale, -2);
  const ShortestDecimal power = ToShortestDecimal(1e78);  // not exact as a double, still "1"
  EXPECT_EQ(power.digits(), "1");
  EXPECT_EQ(power.scale, 79);
  // Zero has no digits at all, so code that uses the digits must handle an empty string.
  EXPECT_EQ(ToShortestDecimal(0.0).digits(), "");
}

// ---------------------------------------------------------------------------------------------
// Cultures
// ---------------------------------------------------------------------------------------------

TEST(CultureLookupTest, KnownCulturesAreFoundByTheirNames) {
  EXPECT_EQ(CultureInfo::Find("de-DE")->decimalSeparator, ',');
  // Case does not matter and an underscore counts as a hyphen, but the found culture carries its
  // canonical name. A language without a region, such as "de", is not found.
  EXPECT_EQ(CultureInfo::Find("de_de")->name, "de-DE");
  EXPECT_EQ(CultureInfo::Find("EN-gb")->dateOrder, DateOrder::DayMonthYear);
  EXPECT_EQ(CultureInfo::Find("ja-JP")->dateOrder, DateOrder::YearMonthDay);
  EXPECT_TRUE(CultureInfo::Find("en-US")->hour12);
  // The addresses are compared: the empty name must give the very same object, not an equal copy.
  EXPECT_EQ(CultureInfo::Find(""), &CultureInfo::Invariant());
  EXPECT_EQ(CultureInfo::Find("xx-YY"), nullptr);
  EXPECT_EQ(CultureInfo::Find("de"), nullptr);

  const CultureInfo& invariant = CultureInfo::Invariant();
  EXPECT_EQ(invariant.name, "");
  EXPECT_EQ(invariant.decimalSeparator, '.');
  EXPECT_EQ(invariant.dateOrder, DateOrder::MonthDayYear);
  EXPECT_FALSE(invariant.hour12);
}

TEST(CultureLookupTest, LocaleNamesGiveTheirCultureAndAnythingElseTheInvariantOne) {
  // The encoding after the dot and the modifier after "@" do not affect the choice, so
  // "de_DE.UTF-8" gives de-DE. Unlike Find, this lookup has a fallback: names without a known
  // culture give the invariant one.
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "de-DE"},
      {"fr_FR@euro", "fr-FR"},
      {"ru_RU.KOI8-R", "ru-RU"},
      {"en_GB", "en-GB"},
      {"ja_JP.eucJP", "ja-JP"},
      {"C", ""},
      {"POSIX", ""},
      {"C.UTF-8", ""},
      {"pt_BR.UTF-8", ""},
      {"", ""},
      {".UTF-8", ""},
  };
  for (const auto& [locale, culture] : cases) {
    EXPECT_EQ(CultureInfo::FromLocaleName(locale).name, culture) << locale;
  }
}

TEST(CultureLookupTest, EnvironmentIsReadInPosixPrecedence) {
  struct Case {
    const char* lcAll;
    const char* lcNumeric;
    const char* lcTime;
    const char* lang;
    const char* culture;
  };
  // One culture serves numbers and dates alike, so the order is LC_ALL, LC_NUMERIC, LC_TIME, LANG.
  // The first variable that is set and not empty decides, even if it names the invariant culture:
  // "C" in LC_ALL hides a German LANG.
  const Case cases[] = {
      {"de_DE.UTF-8", "fr_FR.UTF-8", "it_IT", "en_GB.UTF-8", "de-DE"},
      {"", "fr_FR.UTF-8", "it_IT", "en_GB.UTF-8", "fr-FR"},  // empty counts as unset
      {nullptr, nullptr, "it_IT", "en_GB.UTF-8", "it-IT"},
      {nullptr, nullptr, nullptr, "en_GB.UTF-8", "en-GB"},
      {"C", nullptr, nullptr, "de_DE.UTF-8", ""},  // an explicit "C" wins
      {nullptr, nullptr, nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    // A new guard for each row restores the variables in between. All four are set or removed, so
    // the settings of the machine running the test cannot decide a row.
    ScopedEnvironment environment;
    environment.Set("LC_ALL", c.lcAll);
    environment.Set("LC_NUMERIC", c.lcNumeric);
    environment.Set("LC_TIME", c.lcTime);
    environment.Set("LANG", c.lang);
    EXPECT_EQ(CultureInfo::FromEnvironment().name, c.culture) << c.culture;
  }
}

TEST(CultureLookupTest, SetCurrentReplacesTheDeviceCultureOfItsGameOnly) {
  ScopedEnvironment environment;
  environment.Set("LC_ALL", "de_DE.UTF-8");
  {
    // The block ends the first World before the next one begins. The culture chosen in it must go
    // with it, while the environment stays German throughout.
    World game;
    EXPECT_EQ(CultureInfo::Current().name, "de-DE");
    CultureInfo::SetCurrent(Culture("ru-RU"));
    EXPECT_EQ(CultureInfo::Current().name, "ru-RU");
  }
  World next;
  EXPECT_EQ(CultureInfo::Current().name, "de-DE") << "the next game reads the device afresh";
}

// ---------------------------------------------------------------------------------------------
// Dates
// ---------------------------------------------------------------------------------------------

TEST(DateTimeTest, FromPartsAcceptsOnlyRealCalendarDates) {
  // 2024 is a leap year by the rule of four and 2000 by the rule of 400, while 1900 is not, being
  // divisible by 100 only. Years run from 1 to 9999, and second 60 is refused, so leap seconds
  // cannot be expressed.
  EXPECT_TRUE(DateTime::FromParts(2024, 2, 29, 0, 0, 0));
  EXPECT_TRUE(DateTime::FromParts(2000, 2, 29, 0, 0, 0));
  EXPECT_TRUE(DateTime::FromParts(1, 1, 1, 0, 0, 0));
  EXPECT_TRUE(DateTime::FromParts(9999, 12, 31, 23, 59, 59, 999));
  EXPECT_FALSE(DateTime::FromParts(2026, 2, 29, 0, 0, 0));
  EXPECT_FALSE(DateTime::FromParts(1900, 2, 29, 0, 0, 0));
  EXPECT_FALSE(DateTime::FromParts(2026, 4, 31, 0, 0, 0));
  EXPECT_FALSE(DateTime::FromParts(2026, 13, 1, 0, 0, 0));
  EXPECT_FALSE(DateTime::FromParts(2026, 0, 1, 0, 0, 0));
  EXPECT_FALSE(DateTime::FromParts(2026, 1, 0, 0, 0, 0));
  EXPECT_FALSE(DateTime::FromParts(0, 1, 1, 0, 0, 0));
  EXPECT_FALSE(DateTime::FromParts(10000, 1, 1, 0, 0, 0));
  EXPECT_FALSE(DateTime::FromParts(2026, 1, 1, 24, 0, 0));
  EXPECT_FALSE(DateTime::FromParts(2026, 1, 1, 0, 60, 0));
  EXPECT_FALSE(DateTime::FromParts(2026, 1, 1, 0, 0, 60));
  EXPECT_FALSE(DateTime::FromParts(2026, 1, 1, 0, 0, 0, 1000));

  // The parts all differ, so a getter that returned the wrong one would be noticed.
  const DateTime date = At(2026, 12, 23, 4, 15, 13, 250, DateTimeKind::Local);
  EXPECT_EQ(date.Year(), 2026);
  EXPECT_EQ(date.Month(), 12);
  EXPECT_EQ(date.Day(), 23);
  EXPECT_EQ(date.Hour(), 4);
  EXPECT_EQ(date.Minute(), 15);
  EXPECT_EQ(date.Second(), 13);
  EXPECT_EQ(date.Millisecond(), 250);
  EXPECT_EQ(date.Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTime().Year(), 1);
}

TEST(DateTimeTest, ArithmeticCrossesDaysMonthsAndLeapYears) {
  EXPECT_EQ(At(2024, 2, 28, 23, 59, 30).AddSeconds(45), At(2024, 2, 29, 0, 0, 15));
  EXPECT_EQ(At(2026, 12, 31, 23, 59, 59).AddSeconds(1), At(2027, 1, 1));
  EXPECT_EQ(At(2026, 3, 1).AddSeconds(-1), At(2026, 2, 28, 23, 59, 59));
  // 0.0015 seconds are 1.5 milliseconds, which round to 2 rather than being cut to 1.
  EXPECT_EQ(At(2026, 1, 1).AddSeconds(0.0015), At(2026, 1, 1, 0, 0, 0, 2));
  // NaN leaves the date as it is. Amounts that lead out of the calendar stop at its first or last
  // millisecond instead of overflowing.
  EXPECT_EQ(At(2026, 1, 1).AddSeconds(std::nan("")), At(2026, 1, 1));
  EXPECT_EQ(At(2026, 1, 1).AddSeconds(-1e300), DateTime());
  EXPECT_EQ(At(2026, 1, 1).AddSeconds(1e300), At(9999, 12, 31, 23, 59, 59, 999));
  EXPECT_EQ(At(2026, 1, 1, 12).AddSeconds(60).Kind(), DateTimeKind::Unspecified);

  EXPECT_DOUBLE_EQ(At(2024, 3, 1).SecondsSince(At(2024, 2, 28)), 2 * 86400.0);
  EXPECT_DOUBLE_EQ(At(2026, 1, 1).SecondsSince(At(2026, 1, 1, 0, 0, 1, 500)), -1.5);
  // The hundred years from 1926 hold 25 leap days, 1928 to 2024 with 2000 among them: 100 * 365 +
  // 25 = 36525.
  EXPECT_DOUBLE_EQ(At(2026, 1, 1).SecondsSince(At(1926, 1, 1)), 36525 * 86400.0);

  EXPECT_LT(At(2026, 5, 3), At(2026, 5, 3, 0, 0, 0, 1));
  EXPECT_GT(At(2027, 1, 1), At(2026, 12, 31, 23, 59, 59));
  // Readings compare as readings, whatever they refer to.
  EXPECT_EQ(At(2026, 5, 3, 1, 0, 0, 0, DateTimeKind::Utc), At(2026, 5, 3, 1));
}

TEST(DateTimeTest, CulturesWriteTheirGeneralForm) {
  struct Case {
    const char* culture;
    DateTime date;
    const char* text;
  };
  // Milliseconds are dropped, not rounded, so 13.999 seconds are written as 13. Years are filled
  // up to four digits. On the 12-hour clock hour 0 is 12 AM and hour 12 is 12 PM. Padding belongs
  // to the culture: ja-JP pads month and day but not the hour.
  const Case cases[] = {
      {"", At(2026, 12, 23, 4, 15, 13, 999), "12/23/2026 04:15:13"},
      {"", At(2026, 5, 3, 23, 0, 0), "05/03/2026 23:00:00"},
      {"", At(12, 1, 2), "01/02/0012 00:00:00"},
      {"en-US", At(2026, 12, 23, 4, 15, 13), "12/23/2026 4:15:13 AM"},
      {"en-US", At(2026, 5, 3, 0, 5, 0), "5/3/2026 12:05:00 AM"},
      {"en-US", At(2026, 5, 3, 12, 0, 1), "5/3/2026 12:00:01 PM"},
      {"en-US", At(2026, 5, 3, 23, 59, 59), "5/3/2026 11:59:59 PM"},
      {"en-US", At(9999, 12, 31, 12, 59, 59), "12/31/9999 12:59:59 PM"},  // the longest form
      {"en-GB", At(2026, 12, 23, 4, 15, 13), "23/12/2026 04:15:13"},
      {"de-DE", At(2026, 5, 3, 4, 15, 13), "03.05.2026 04:15:13"},
      {"fr-FR", At(2026, 5, 3, 4, 15, 13), "03/05/2026 04:15:13"},
      {"ru-RU", At(2026, 5, 3, 4, 15, 13), "03.05.2026 04:15:13"},
      {"es-ES", At(2026, 5, 3, 4, 15, 13), "03/05/2026 4:15:13"},
      {"ja-JP", At(2026, 5, 3, 4, 15, 13), "2026/05/03 4:15:13"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.date.ToString(Culture(c.culture)), c.text);
    // The caller's buffer must hold the longest form, the 22 characters of the en-US row for the
    // year 9999.
    DateTime::Text buffer;
    EXPECT_EQ(c.date.Format(Culture(c.culture), buffer), c.text) << "written in place";
  }
}

TEST(DateTimeTest, EveryCultureReadsBackWhatItWrites) {
  // The dates have whole seconds because the written form has no fraction to read back. Midnight
  // and noon test the 12-hour clock, and days up to 12 would give another valid date if day and
  // month were swapped.
  const DateTime dates[] = {
      At(2026, 12, 23, 4, 15, 13),  At(2026, 5, 3, 0, 0, 0),   At(2026, 1, 12, 12, 0, 0),
      At(2024, 2, 29, 23, 59, 59),  At(1999, 11, 7, 13, 5, 9), At(1, 1, 1),
      At(9999, 12, 31, 23, 59, 59),
  };
  for (const char* name :
       {"", "en-US", "en-GB", "de-DE", "fr-FR", "ru-RU", "es-ES", "it-IT", "ja-JP"}) {
    const CultureInfo& culture = Culture(name);
    for (const DateTime& date : dates) {
      const std::string text = date.ToString(culture);
      const std::optional<DateTime> back = DateTime::Parse(text, culture);
      ASSERT_TRUE(back.has_value()) << name << " " << text;
      EXPECT_EQ(*back, date) << name << " " << text;
      EXPECT_EQ(back->Kind(), DateTimeKind::Unspecified) << name << " " << text;
    }
  }
}

TEST(DateTimeTest, ParseIsLenientWithinTheCulturesOrder) {
  struct Case {
    const char* culture;
    const char* text;
    DateTime expected;
  };
  // A missing time means midnight and missing seconds mean zero. Fraction digits beyond
  // milliseconds are cut, so .1234567 gives 123, while .5 gives 500. The year-first form with
  // hyphens is read besides the culture's own order, as the invariant and German rows show.
  const Case cases[] = {
      {"", "1/2/2026 4:05", At(2026, 1, 2, 4, 5)},
      {"", "  12/23/2026 04:15:13  ", At(2026, 12, 23, 4, 15, 13)},
      {"", "12/23/2026", At(2026, 12, 23)},
      {"", "12/23/2026   4:15:13", At(2026, 12, 23, 4, 15, 13)},
      {"", "12/23/2026 04:15:13.5", At(2026, 12, 23, 4, 15, 13, 500)},
      {"", "12/23/2026 04:15:13.1234567", At(2026, 12, 23, 4, 15, 13, 123)},
      {"", "12/23/2026 4:15:13 pm", At(2026, 12, 23, 16, 15, 13)},
      {"", "12/23/2026 12:00 AM", At(2026, 12, 23, 0, 0)},
      {"", "2026-12-23T04:15:13", At(2026, 12, 23, 4, 15, 13)},
      {"", "2026-12-23 04:15", At(2026, 12, 23, 4, 15)},
      {"en-GB", "3/5/2026 4:15:13", At(2026, 5, 3, 4, 15, 13)},
      {"de-DE", "3.5.2026 04:15", At(2026, 5, 3, 4, 15)},
      {"de-DE", "2026-05-03", At(2026, 5, 3)},
      {"ja-JP", "2026/5/3 4:15:13", At(2026, 5, 3, 4, 15, 13)},
  };
  for (const Case& c : cases) {
    const std::optional<DateTime> parsed = DateTime::Parse(c.text, Culture(c.culture));
    ASSERT_TRUE(parsed.has_value()) << "\"" << c.text << "\" in \"" << c.culture << "\"";
    EXPECT_EQ(*parsed, c.expected) << "\"" << c.text << "\" in \"" << c.culture << "\"";
  }
}

TEST(DateTimeTest, ParseRejectsWhatIsNotAValidDateOfTheCulture) {
  // Each pair holds the culture first, then the text. Years need exactly four digits, a time needs
  // at least hours and minutes, and with AM or PM the hour must lie between 1 and 12. Trailing
  // text or a half-written offset spoils the whole date instead of being ignored.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"", "   "},
      {"", "not a date"},
      {"", "23/12/2026 04:15:13"},  // month 23
      {"", "23.12.2026 04:15:13"},  // not the invariant separator
      {"", "02/30/2026"},
      {"", "12/23/26"},
      {"", "12/23/20261"},
      {"", "123/1/2026"},
      {"", "12/23"},
      {"", "12/23/2026 25:00:00"},
      {"", "12/23/2026 04:60"},
      {"", "12/23/2026 04"},
      {"", "12/23/2026 04:15:13 XM"},
      {"", "12/23/2026 13:00 PM"},
      {"", "12/23/2026 00:00 AM"},
      {"", "12/23/2026 04:15:13 junk"},
      {"", "12/23/2026 04:15:13 +25:00"},
      {"", "12/23/2026 04:15:13 +02:"},
      {"", "12/23/2026 04:15:13."},
      {"", "2026-13-01"},
      {"en-GB", "12/23/2026 04:15:13"},
      {"de-DE", "12/23/2026 04:15:13"},
  };
  for (const auto& [culture, text] : cases) {
    EXPECT_FALSE(DateTime::Parse(text, Culture(culture)).has_value())
        << "\"" << text << "\" in \"" << culture << "\"";
  }
}

// A fixed zone for the test, so that local readings are known: five hours behind UTC, no summer
// time; or Central Europe with its summer time.
class DateTimeZoneTest : public testing::Test {
 protected:
  // In a POSIX zone string the number is what must be added to local time to get UTC, so "EST5"
  // lies behind UTC and "CET-1" ahead of it.
  void UseZone(const char* zone) { _environment.Set("TZ", zone); }

 private:
  ScopedEnvironment _environment;
};

TEST_F(DateTimeZoneTest, LocalAndUniversalReadingsConvertThroughTheZone) {
  UseZone("EST5");
  const DateTime noonUtc = At(2026, 1, 1, 12, 0, 0, 250, DateTimeKind::Utc);
  const DateTime local = noonUtc.ToLocalTime();
  EXPECT_EQ(local, At(2026, 1, 1, 7, 0, 0, 250));
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local.ToUniversalTime(), noonUtc);
  EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
  // Two o'clock minus five hours crosses midnight and also the turn of the year.
  EXPECT_EQ(At(2026, 1, 1, 2, 0, 0, 0, DateTimeKind::Utc).ToLocalTime(), At(2025, 12, 31, 21));

  // Summer time runs from the last Sunday of March to the last Sunday of October. Noon UTC is
  // therefore 13:00 in January and 14:00 in July, so the offset must come from the date being
  // converted, not from today.
  UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(At(2026, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc).ToLocalTime(), At(2026, 1, 15, 13));
  EXPECT_EQ(At(2026, 7, 15, 12, 0, 0, 0, DateTimeKind::Utc).ToLocalTime(), At(2026, 7, 15, 14));
  EXPECT_EQ(At(2026, 7, 15, 14, 0, 0, 0, DateTimeKind::Local).ToUniversalTime(),
            At(2026, 7, 15, 12));
}

TEST_F(DateTimeZoneTest, NowIsTheLocalReadingOfUtcNow) {
  UseZone("EST5");
  const DateTime utc = DateTime::UtcNow();
  const DateTime now = DateTime::Now();
  EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(now.Kind(), DateTimeKind::Local);
  // SecondsSince compares the bare readings, so the result is the zone offset of 18000 seconds.
  // The minute of tolerance covers the time between the two clock calls.
  const double behind = utc.SecondsSince(now);
  EXPECT_GT(behind, 5 * 3600.0 - 60.0);
  EXPECT_LT(behind, 5 * 3600.0 + 60.0);
}

TEST_F(DateTimeZoneTest, ZonesInTheTextOrAssumedGiveTheMomentInLocalTime) {
  UseZone("EST5");
  const CultureInfo& invariant = CultureInfo::Invariant();
  struct Case {
    const char* text;
    DateTimeStyles styles;
    DateTime expected;
  };
  // The offset is subtracted to reach UTC, then the local zone is applied: 04:15:13 +02:00 is
  // 02:15:13 UTC, which is 21:15:13 the day before in this zone. For -0530 it is 09:45:13 UTC and
  // 04:45:13 local.
  const Case cases[] = {
      {"2026-12-23T04:15:13Z", DateTimeStyles::None, At(2026, 12, 22, 23, 15, 13)},
      {"12/23/2026 04:15:13 Z", DateTimeStyles::None, At(2026, 12, 22, 23, 15, 13)},
      {"12/23/2026 04:15:13 +02:00", DateTimeStyles::None, At(2026, 12, 22, 21, 15, 13)},
      {"12/23/2026 04:15:13-0530", DateTimeStyles::None, At(2026, 12, 23, 4, 45, 13)},
      {"12/23/2026 04:15:13 +01", DateTimeStyles::None, At(2026, 12, 22, 22, 15, 13)},
      {"12/23/2026 04:15:13", DateTimeStyles::AssumeUniversal, At(2026, 12, 22, 23, 15, 13)},
      // A zone in the text wins over the assumption.
      {"12/23/2026 04:15:13 +02:00", DateTimeStyles::AssumeUniversal, At(2026, 12, 22, 21, 15, 13)},
  };
  for (const Case& c : cases) {
    const std::optional<DateTime> parsed = DateTime::Parse(c.text, invariant, c.styles);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(*parsed, c.expected) << c.text;
    // Equality of dates ignores the kind, so it needs its own check.
    EXPECT_EQ(parsed->Kind(), DateTimeKind::Local) << c.text;
  }
  // The moment must exist: a zone may not push it out of the calendar.
  EXPECT_FALSE(DateTime::Parse("01/01/0001 00:00:00 +01:00", invariant));
}

}  // namespace
}  // namespace engine
