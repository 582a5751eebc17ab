#include "engine/ui/RichText.h"

#include <algorithm>
#include <array>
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
  ParseRichTextInto(text, baseColor, runs);
  return runs;
}

void ParseRichTextInto(std::string_view text, const Color& baseColor, std::vector<TextRun>& runs) {
  // The open colours: a few in place, deeper nesting (never seen in the game's texts) on the heap.
  constexpr size_t INLINE_DEPTH = 8;
  std::array<Color, INLINE_DEPTH> inlineColors{};
  std::vector<Color> deeperColors;
  size_t depth = 1;
  inlineColors[0] = baseColor;
  const auto top = [&]() -> const Color& {
    return depth <= INLINE_DEPTH ? inlineColors[depth - 1] : deeperColors.back();
  };
  const auto push = [&](const Color& color) {
    if (depth < INLINE_DEPTH) {
      inlineColors[depth] = color;
    } else {
      deeperColors.push_back(color);
    }
    ++depth;
  };
  const auto pop = [&] {
    if (depth > INLINE_DEPTH) deeperColors.pop_back();
    --depth;
  };
  // The run being written is runs[count]; its text is cleared when the run starts.
  size_t count = 0;
  bool writing = false;
  const auto append = [&](std::string_view piece) {
    if (!writing) {
      if (count == runs.size()) runs.emplace_back();
      runs[count].text.clear();
      writing = true;
    }
    runs[count].text += piece;
  };
  const auto flush = [&] {
    if (writing) {
      runs[count].color = top();
      ++count;
    }
    writing = false;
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
          push(*color);
          i += end + 1;
          continue;
        }
      }
    } else if (rest.starts_with(CLOSE_TAG) && depth > 1) {
      flush();
      pop();
      i += CLOSE_TAG.size();
      continue;
    }
    // Text up to the next place a tag could start goes in whole (a label is read every frame).
    const size_t next = std::min(text.find('<', i + 1), text.size());
    append(text.substr(i, next - i));
    i = next;
  }
  flush();
  runs.resize(count);
}

}  // namespace engine
