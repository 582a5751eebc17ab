/*
 * Checks NumberFormatter's labels and its Floor with fixed tables, and with a second computation
 * that cuts labels from a value's shortest decimal digits. Nearest and Below supply inputs that
 * sit on a boundary or one double under it, since that is where a division or a floor can tip to
 * the wrong side. Suffix reads the formatter's own names, so the expected labels follow that
 * table.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "engine/Culture.h"
#include "game/frame/NumberFormatter.h"

namespace game {
namespace {

// The double nearest digit × 10^exponent, as a literal would give it.
double Nearest(int digit, int exponent) {
  // Parsing text such as "3e126" rounds once, to the nearest double; multiplying 3 by a power of
  // ten could round a second time and miss it.
  const std::string text = std::to_string(digit) + "e" + std::to_string(exponent);
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// One double closer to zero, so a negative value would lose magnitude rather than go down.
double Below(double value) {
  return std::nextafter(value, 0.0);
}

std::string Suffix(size_t i) {
  return std::string(NumberFormatter::names[i]);
}

TEST(NumberFormatterTest, LabelsTruncateToTheSuffixOfTheirThousands) {
  struct Case {
    double number;
    const char* label;
  };
  const Case cases[] = {
      {0, "0"},         {999.9, "999"},      {1000, "1.0K"},   {1999, "1.9K"},  {9999, "9.9K"},
      {12345, "12K"},   {19999, "19K"},      {999999, "999K"}, {1e6, "1.0M"},   {1.5e9, "1.5B"},
      {37e9, "37B"},    {-1250, "-1.3K"},    {2e78, "2.0AA"},  {2e81, "2.0AB"}, {2e84, "2.0AC"},
      {4.35e9, "4.3B"}, {123456789, "123M"}, {999.0, "999"},   {0.5, "0"},      {-0.5, "-1"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberFormatter::ToKMB(c.number), c.label) << c.label;
}

// Labels cut from the shortest decimal digits of the value, the way that holds at any size.
std::string LabelFromShortestDigits(double number) {
  // Picks the suffix by magnitude alone; the sign comes back in only when the digits are cut.
  const double a = std::abs(number);
  size_t i = 0;
  while (i < NumberFormatter::COUNT && !(a < NumberFormatter::E[i])) ++i;
  // Below the first threshold or past the last there is no suffix to use, so the floored number is
  // printed plainly.
  if (i == 0 || i == NumberFormatter::COUNT) {
    return engine::CultureInfo::Invariant().FormatDouble(std::floor(number));
  }
  const engine::ShortestDecimal decimal = engine::ToShortestDecimal(number);
  const std::string_view digits = decimal.digits();
  // Digits left of the point once i thousands are taken out: 12345 has scale 5 and i = 1, which
  // leaves 2 and gives "12K".
  const int integerDigits = decimal.scale - static_cast<int>(3 * i);
  // A lone integer digit keeps one decimal as well: 1250 keeps "12" and becomes "1.2K".
  const size_t kept = static_cast<size_t>(integerDigits + (integerDigits == 1 ? 1 : 0));
  int value = 0;
  // Digits past the end count as zeros, so 2000, whose digits are just "2", still yields 20 and
  // "2.0K".
  for (size_t d = 0; d < kept; ++d) value = value * 10 + (d < digits.size() ? digits[d] - '0' : 0);
  // Any digit cut from a negative number moves it down a step: -1250 goes from 12 to 13, "-1.3K".
  // The test relies on digits() having no trailing zeros, or -2000 would move too.
  if (decimal.negative && digits.size() > kept) ++value;
  std::string label = decimal.negative ? "-" : "";
  label += integerDigits == 1 ? std::to_string(value / 10) + "." + std::to_string(value % 10)
                              : std::to_string(value);
  return label + Suffix(i);
}

TEST(NumberFormatterTest, LabelsAreCutFromTheShortestDigitsAtEverySize) {
  // The constant seed repeats the same inputs on every run. Drawing the exponent evenly, not the
  // value, gives small and large magnitudes equal weight.
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> exponent(-1.0, 22.0);
  for (int n = 0; n < 20000; ++n) {
    const double magnitude = std::pow(10.0, exponent(random));
    // Around round values too, where a digit may be cut on the wrong side.
    const double round = Nearest(1 + static_cast<int>(random() % 9), static_cast<int>(random() % 20));
    for (double value : {magnitude, round, Below(round), std::nextafter(round, 1e300)}) {
      for (double number : {value, -value}) {
        ASSERT_EQ(NumberFormatter::ToKMB(number), LabelFromShortestDigits(number)) << number;
      }
    }
  }
}

TEST(NumberFormatterTest, SuffixBoundariesHoldWhereThousandsAreNotExactDoubles) {
  // 1000^i and 10 × 1000^i are exact doubles only up to 1e21; past that they are the nearest
  // doubles, and dividing by them lands a hair off. (A product such as 3 * 1e126 is a different
  // double, below 3e126, and rightly shows 2.9AQ.)
  for (size_t i : {1, 2, 3, 7, 8, 12, 13, 16, 25, 26, 30, 39, 42}) {
    const int exponent = static_cast<int>(3 * i);
    const double unit = Nearest(1, exponent);
    SCOPED_TRACE("1000^" + std::to_string(i));
    // One double under the unit still belongs to the suffix before: for i = 2, just below 1e6 is
    // "999K".
    EXPECT_EQ(NumberFormatter::ToKMB(Below(unit)), "999" + Suffix(i - 1));
    EXPECT_EQ(NumberFormatter::ToKMB(unit), "1.0" + Suffix(i));
    EXPECT_EQ(NumberFormatter::ToKMB(-unit), "-1.0" + Suffix(i));
    EXPECT_EQ(NumberFormatter::ToKMB(Below(Nearest(1, exponent + 1))), "9.9" + Suffix(i));
    EXPECT_EQ(NumberFormatter::ToKMB(Nearest(1, exponent + 1)), "10" + Suffix(i));
    EXPECT_EQ(NumberFormatter::ToKMB(Nearest(3, exponent)), "3.0" + Suffix(i));
    EXPECT_EQ(NumberFormatter::ToKMB(Nearest(7, exponent + 2)), "700" + Suffix(i));
    EXPECT_EQ(NumberFormatter::ToKMB(Below(Nearest(1, exponent + 3))), "999" + Suffix(i));
  }
}

TEST(NumberFormatterTest, NegativeLabelsGoDownToTheNextStep) {
  struct Case {
    double number;
    const char* label;
  };
  // The number of integer digits is settled before stepping down, so a carry can widen the label:
  // -9999 becomes "-10.0K" with its decimal kept, and -999999 becomes "-1000K", not "-1.0M".
  const Case cases[] = {
      {-999.9, "-1000"}, {-1000, "-1.0K"}, {-1001, "-1.1K"},    {-9999, "-10.0K"},
      {-10000, "-10K"},  {-10001, "-11K"}, {-999999, "-1000K"}, {-2e78, "-2.0AA"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberFormatter::ToKMB(c.number), c.label) << c.label;
}

TEST(NumberFormatterTest, NumbersBeyondTheSuffixesAndNonFiniteOnesArePlain) {
  const double infinity = std::numeric_limits<double>::infinity();
  EXPECT_EQ(NumberFormatter::ToKMB(Below(1e129)), "999AQ");
  EXPECT_EQ(NumberFormatter::ToKMB(1e129), "1E+129");
  EXPECT_EQ(NumberFormatter::ToKMB(-1e129), "-1E+129");
  EXPECT_EQ(NumberFormatter::ToKMB(2.5e200), "2.5E+200");
  EXPECT_EQ(NumberFormatter::ToKMB(infinity), "Infinity");
  EXPECT_EQ(NumberFormatter::ToKMB(-infinity), "-Infinity");
  EXPECT_EQ(NumberFormatter::ToKMB(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(NumberFormatter::ToKMB(-0.0), "0");
}

TEST(NumberFormatterTest, AKeptLabelIsRewrittenWhateverItHeldBefore) {
  // Longer and shorter labels, plain and shortened, the same one twice, and labels past 2^53.
  const double numbers[] = {
      -9007199254740991.0, 1250, 1250, 0, 37e9, 2.5e200, -1e6, 999, 1e129, 7, -0.5, 2e78,
      123456789,           1000};
  // Starts with text in it, so an overload that appended instead of replacing would fail on the
  // first number.
  std::string label = "left over from before";
  for (const double number : numbers) {
    NumberFormatter::ToKMB(number, label);
    EXPECT_EQ(label, NumberFormatter::ToKMB(number)) << number;
  }
}

TEST(NumberFormatterTest, FloorTruncatesTowardsNegativeInfinity) {
  struct Case {
    double value;
    int digits;
    double expected;
  };
  const Case cases[] = {
      {1.25, 1, 1.2}, {-1.25, 1, -1.3}, {1.999, 1, 1.9},     {12.345, 2, 12.34},
      {5.0, 0, 5.0},  {5.9, 0, 5.0},    {-0.01, 0, -1.0},    {-3.0, 0, -3.0},
      {1.5, 1, 1.5},  {0.0, 3, 0.0},    {987.654, 0, 987.0},
  };
  for (const Case& c : cases) {
    // Compares within a few units in the last place, since a decimal such as 12.34 has no exact
    // double.
    EXPECT_DOUBLE_EQ(NumberFormatter::Floor(c.value, c.digits), c.expected)
        << c.value << " to " << c.digits;
  }
}

}  // namespace
}  // namespace game
