#pragma once
// Short labels for the game's large numbers (hit points, damage, coins): 1.2K, 37B, 2.0AA.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace game {

class NumberFormatter {
 public:
  static constexpr size_t COUNT = 43;

  // Suffix i stands for a factor of 1000^i; from index 26 the two-letter suffixes run in
  // alphabetical order.
  static constexpr std::array<std::string_view, COUNT> names{
      "",   "K",  "M",  "B",  "T",  "Q",  "S",  "N",  "H",  "I",  "J",  "A",  "L",  "C",  "G",
      "P",  "E",  "R",  "F",  "D",  "U",  "V",  "W",  "X",  "Y",  "Z",  "AA", "AB", "AC", "AD",
      "AE", "AF", "AG", "AH", "AI", "AJ", "AK", "AL", "AM", "AN", "AO", "AP", "AQ"};

  // E[i] = 10^(3(i + 1)): the first magnitude that no longer fits suffix i. Written as literals
  // so that each is the double nearest its power of ten (repeated multiplication drifts past
  // 1e22).
  static constexpr std::array<double, COUNT> E{
      1e3,   1e6,   1e9,   1e12,  1e15,  1e18,  1e21,  1e24,  1e27,  1e30, 1e33,
      1e36,  1e39,  1e42,  1e45,  1e48,  1e51,  1e54,  1e57,  1e60,  1e63, 1e66,
      1e69,  1e72,  1e75,  1e78,  1e81,  1e84,  1e87,  1e90,  1e93,  1e96, 1e99,
      1e102, 1e105, 1e108, 1e111, 1e114, 1e117, 1e120, 1e123, 1e126, 1e129};

  // Truncates, never rounds: 1999 gives "1.9K", 19999 "19K", -1250 "-1.3K" (towards negative
  // infinity). Below 1000 in magnitude, from 1e129 on and for NaN and the infinities: the
  // floored value written in the invariant culture ("999", "1E+129", "Infinity").
  static std::string ToKMB(double number);
  // The same label written into `label`, whose room is reused: for labels rewritten on every hit.
  static void ToKMB(double number, std::string& label);

  // floor(aValue × 10^aDigits) / 10^aDigits.
  static double Floor(double aValue, int aDigits);
};

}  // namespace game
