#include "game/frame/NumberFormatter.h"

#include <algorithm>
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

// 10^0 to 10^17: as far as the digits of a whole number below EXACT_INTEGERS reach.
constexpr std::array<uint64_t, 18> POWERS_OF_TEN = [] {
  std::array<uint64_t, 18> powers{};
  uint64_t power = 1;
  for (uint64_t& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}();

// The number of digits of `whole`, a number that takes suffix `suffix`: 3 × suffix + 1 to
// 3 × suffix + 3.
int DigitCount(uint64_t whole, size_t suffix) {
  const auto least = static_cast<int>(3 * suffix + 1);
  int count = least;
  while (count < least + 2 && whole >= POWERS_OF_TEN[static_cast<size_t>(count)]) ++count;
  return count;
}

// `kept` leading digits of `magnitude`, below EXACT_INTEGERS with `scale` integer digits.
Cut CutExact(double magnitude, int scale, size_t kept) {
  const auto whole = static_cast<uint64_t>(magnitude);
  const uint64_t unit = POWERS_OF_TEN[static_cast<size_t>(scale) - kept];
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

// A label put together in place and copied into its string once. The longest is a plain integer
// below 2^53 with its sign: 17 characters.
class LabelChars {
 public:
  void Add(char c) { *end_++ = c; }
  void Add(std::string_view text) { end_ = std::copy(text.begin(), text.end(), end_); }
  // Written as std::to_string writes it.
  void AddInteger(int64_t value) {
    end_ = std::to_chars(end_, chars_.data() + chars_.size(), value).ptr;
  }
  // A label that already reads the same is left alone: most hits leave a number's label as it was.
  void CopyTo(std::string& label) const {
    const std::string_view chars(chars_.data(), static_cast<size_t>(end_ - chars_.data()));
    if (label != chars) label.assign(chars);
  }

 private:
  std::array<char, 32> chars_;
  char* end_ = chars_.data();
};

}  // namespace

std::string NumberFormatter::ToKMB(double number) {
  std::string label;
  ToKMB(number, label);
  return label;
}

void NumberFormatter::ToKMB(double number, std::string& label) {
  const double a = std::abs(number);
  size_t i = 0;
  while (i < COUNT && !(a < E[i])) ++i;
  if (i == 0 || i == COUNT) {
    const double floored = std::floor(number);
    if (std::abs(floored) < EXACT_INTEGERS) {
      LabelChars plain;
      plain.AddInteger(static_cast<int64_t>(floored));
      plain.CopyTo(label);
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
    scale = DigitCount(static_cast<uint64_t>(a), i);
    cut = CutExact(a, scale, KeptDigits(scale, i));
  } else {
    const engine::ShortestDecimal decimal = engine::ToShortestDecimal(number);
    scale = decimal.scale;
    cut = CutShortest(decimal.digits(), KeptDigits(scale, i));
  }
  // Negative values go down to the next step, as floor does: -1.25K shows -1.3K.
  if (negative && cut.rest) ++cut.value;

  LabelChars shortened;
  if (negative) shortened.Add('-');
  if (scale - static_cast<int>(3 * i) != 1) {
    shortened.AddInteger(cut.value);
  } else {
    shortened.AddInteger(cut.value / 10);
    shortened.Add('.');
    shortened.Add(static_cast<char>('0' + cut.value % 10));
  }
  shortened.Add(names[i]);
  shortened.CopyTo(label);
}

double NumberFormatter::Floor(double aValue, int aDigits) {
  const double scale = std::pow(10.0, aDigits);
  return std::floor(aValue * scale) / scale;
}

}  // namespace game
