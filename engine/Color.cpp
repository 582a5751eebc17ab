/*
 * Converts colours between float channels and hex text or JSON, and blends them. Hex output clamps
 * and rounds each channel to a byte, so a round trip keeps values to the nearest 1/255 within
 * 0..1. The field codec passes JSON strings to FromHex and reads arrays channel by channel,
 * handing bad input to the field context.
 */
#include "engine/ColorFields.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Rounds to nearest: 0.5 becomes 127.5 and then 128, written as "80".
int ToByte(float channel) {
  return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Needs a byte in 0..255, which ToByte guarantees; a larger one would index past DIGITS.
void AppendByte(std::string& text, int byte) {
  static constexpr char DIGITS[] = "0123456789ABCDEF";
  text.push_back(DIGITS[byte >> 4]);
  text.push_back(DIGITS[byte & 15]);
}

}  // namespace

Color Color::Lerp(const Color& from, const Color& to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

std::optional<Color> Color::FromHex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  // An even length also keeps text[i + 1] in range below.
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::string Color::ToHexRGB() const {
  std::string text;
  text.reserve(6);
  for (float channel : {r, g, b}) AppendByte(text, ToByte(channel));
  return text;
}

std::string Color::ToHexRGBA() const {
  std::string text = ToHexRGB();
  AppendByte(text, ToByte(a));
  return text;
}

void FieldCodec<Color>::Read(const nlohmann::json& json, Color& value, const FieldContext& context,
                             std::string_view field) {
  if (json.is_string()) {
    const std::optional<Color> parsed = Color::FromHex(json.get<std::string>());
    if (!parsed) context.Fail(field, "expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\"");
    value = *parsed;
    return;
  }
  if (!json.is_array() || (json.size() != 3 && json.size() != 4)) {
    context.Fail(field, "expected a colour as [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
  }
  // Alpha starts at 1, so three numbers give an opaque colour. Numbers are not clamped, which lets
  // glowing colours exceed 1.
  float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  for (size_t i = 0; i < json.size(); ++i) {
    if (!json[i].is_number()) context.Fail(field, "expected the channels of a colour as numbers");
    channels[i] = json[i].get<float>();
  }
  value = Color(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace engine
