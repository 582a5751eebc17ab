#include "game/frame/NumberFormatter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/Culture.h"
#include "game/frame/GlobalCultureInfo.h"

namespace game {
namespace {

// Below 2^53 every integer is a double, so a value's integer digits are exact and cutting them
// gives what cutting its shortest decimal digits gives: no multiple of a power of ten lies
// strictly between a value and the shortest digits that read back as it. Labels are rewritten on
// every hit, and this way needs no decimal conversion.
constexpr double EXACT_INTEGERS = 9007199254740992.0;

// The label's leading digits as an integer, and whether any nonzero digit was cut after them.
struct Cut {
  int value = 0;
  bool rest = false;
};

int DigitCount(uint64_t whole) {
  int count = 0;
  for (; whole > 0; whole /= 10) ++count;
  return count;
}

// `kept` leading digits of `magnitude`, below EXACT_INTEGERS with `scale` integer digits.
Cut CutExact(double magnitude, int scale, size_t kept) {
  const auto whole = static_cast<uint64_t>(magnitude);
  uint64_t unit = 1;
  for (int d = scale - static_cast<int>(kept); d > 0; --d) unit *= 10;
  return {static_cast<int>(whole / unit),
          whole % unit != 0 || static_cast<double>(whole) != magnitude};
}

Cut CutShortest(std::string_view digits, size_t kept) {
  Cut cut;
  for (size_t d = 0; d < kept; ++d) {
    cut.value = cut.value * 10 + (d < digits.size() ? digits[d] - '0' : 0);
  }
  cut.rest = digits.size() > kept;
  return cut;
}

// How many leading digits a label keeps: those before its suffix, and one decimal when there is
// only one (below 10 × unit).
size_t KeptDigits(int scale, size_t suffix) {
  const int integerDigits = scale - static_cast<int>(3 * suffix);  // 1 to 3
  return static_cast<size_t>(integerDigits + (integerDigits == 1 ? 1 : 0));
}

// Written as std::to_string writes it, without a string of its own.
void AppendInteger(std::string& label, int64_t value) {
  std::array<char, 24> digits;
  const std::to_chars_result written =
      std::to_chars(digits.data(), digits.data() + digits.size(), value);
  label.append(digits.data(), written.ptr);
}

}  // namespace

std::string NumberFormatter::ToKMB(double number) {
  std::string label;
  ToKMB(number, label);
  return label;
}

void NumberFormatter::ToKMB(double number, std::string& label) {
  label.clear();
  const double a = std::abs(number);
  size_t i = 0;
  while (i < COUNT && !(a < E[i])) ++i;
  if (i == 0 || i == COUNT) {
    const double floored = std::floor(number);
    if (std::abs(floored) < EXACT_INTEGERS) {
      AppendInteger(label, static_cast<int64_t>(floored));
    } else {
      label = GlobalCultureInfo::Target().FormatDouble(floored);
    }
    return;
  }

  // The label is cut from the number's decimal digits rather than from number / 1000^i in
  // doubles: past 1e21 neither 1000^i nor 10 × 1000^i is exact, and the quotient of a value at a
  // boundary (1e79, just below 1e78) can land on the wrong side of a digit. Exact integer digits
  // where there are some, else the shortest decimal digits.
  const bool negative = number < 0.0;
  int scale = 0;
  Cut cut;
  if (a < EXACT_INTEGERS) {
    scale = DigitCount(static_cast<uint64_t>(a));
    cut = CutExact(a, scale, KeptDigits(scale, i));
  } else {
    const engine::ShortestDecimal decimal = engine::ToShortestDecimal(number);
    scale = decimal.scale;
    cut = CutShortest(decimal.digits(), KeptDigits(scale, i));
  }
  // Negative values go down to the next step, as floor does: -1.25K shows -1.3K.
  if (negative && cut.rest) ++cut.value;

  if (negative) label += '-';
  if (scale - static_cast<int>(3 * i) != 1) {
    AppendInteger(label, cut.value);
  } else {
    AppendInteger(label, cut.value / 10);
    label += '.';
    label += static_cast<char>('0' + cut.value % 10);
  }
  label += names[i];
}

double NumberFormatter::Floor(double aValue, int aDigits) {
  const double scale = std::pow(10.0, aDigits);
  return std::floor(aValue * scale) / scale;
}

}  // namespace game
