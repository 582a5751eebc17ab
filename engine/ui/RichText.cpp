#include "engine/ui/RichText.h"

#include <optional>

namespace engine {
namespace {

constexpr std::string_view OPEN_TAG = "<color=";
constexpr std::string_view CLOSE_TAG = "</color>";

std::optional<Color> TagColor(std::string_view value, float baseAlpha) {
  if ((value.size() != 7 && value.size() != 9) || value.front() != '#') return std::nullopt;
  std::optional<Color> color = Color::FromHex(value);
  if (color && value.size() == 7) color->a = baseAlpha;
  return color;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const Color& baseColor) {
  std::vector<TextRun> runs;
  std::vector<Color> colors{baseColor};
  std::string current;
  const auto flush = [&] {
    if (!current.empty()) runs.push_back({std::move(current), colors.back()});
    current.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    const std::string_view rest = text.substr(i);
    if (rest.starts_with(OPEN_TAG)) {
      const size_t end = rest.find('>');
      if (end != std::string_view::npos) {
        if (auto color =
                TagColor(rest.substr(OPEN_TAG.size(), end - OPEN_TAG.size()), baseColor.a)) {
          flush();
          colors.push_back(*color);
          i += end + 1;
          continue;
        }
      }
    } else if (rest.starts_with(CLOSE_TAG) && colors.size() > 1) {
      flush();
      colors.pop_back();
      i += CLOSE_TAG.size();
      continue;
    }
    current += text[i++];
  }
  flush();
  return runs;
}

}  // namespace engine
