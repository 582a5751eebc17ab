#pragma once
// A colour of four floats (red, green, blue, alpha; 0..1 in normal use, larger for glowing
// materials), as content and widgets give them.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;  // a default colour is opaque black

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}

  // `t` is clamped to [0, 1].
  static Color Lerp(const Color& from, const Color& to, float t);

  // "#RRGGBB" or "#RRGGBBAA" (the '#' may be left out, digits in either case); nullopt for
  // anything else. Six digits give an opaque colour.
  static std::optional<Color> FromHex(std::string_view text);
  // Upper-case digits without '#', each channel clamped to [0, 1] and rounded to 0..255: "RRGGBB"
  // is what the rich-text markup "<color=#...>" takes.
  std::string ToHexRGB() const;
  std::string ToHexRGBA() const;

  bool operator==(const Color&) const = default;
};

}  // namespace engine
