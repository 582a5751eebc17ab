#include "game/frame/NumberFormatter.h"

#include <cmath>

#include "engine/Culture.h"
#include "game/frame/GlobalCultureInfo.h"

namespace game {

std::string NumberFormatter::ToKMB(double number) {
  const double a = std::abs(number);
  size_t i = 0;
  while (i < COUNT && !(a < E[i])) ++i;
  if (i == 0 || i == COUNT) return GlobalCultureInfo::Target().FormatDouble(std::floor(number));

  // The label is cut from the number's shortest decimal digits rather than from number / 1000^i
  // in doubles: past 1e21 neither 1000^i nor 10 × 1000^i is exact, and the quotient of a value
  // at a boundary (1e79, just below 1e78) can land on the wrong side of a digit.
  const engine::ShortestDecimal decimal = engine::ToShortestDecimal(number);
  const int integerDigits = decimal.scale - static_cast<int>(3 * i);  // 1 to 3
  const int decimals = integerDigits == 1 ? 1 : 0;                    // below 10 × unit
  const size_t kept = static_cast<size_t>(integerDigits + decimals);

  const std::string_view digits = decimal.digits();
  int value = 0;
  for (size_t d = 0; d < kept; ++d) value = value * 10 + (d < digits.size() ? digits[d] - '0' : 0);
  // Negative values go down to the next step, as floor does: -1.25K shows -1.3K.
  if (decimal.negative && digits.size() > kept) ++value;

  std::string label = decimal.negative ? "-" : "";
  if (decimals == 0) {
    label += std::to_string(value);
  } else {
    label += std::to_string(value / 10);
    label += '.';
    label += static_cast<char>('0' + value % 10);
  }
  label += names[i];
  return label;
}

double NumberFormatter::Floor(double aValue, int aDigits) {
  const double scale = std::pow(10.0, aDigits);
  return std::floor(aValue * scale) / scale;
}

}  // namespace game
