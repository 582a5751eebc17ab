#include "game/abilities/PerkCardText.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr std::string_view ELLIPSIS = "\xE2\x80\xA6";  // U+2026, one letter wide

// The first sentence, without its full stop.
std::string_view FirstSentence(std::string_view text) {
  const size_t stop = text.find(". ");
  if (stop != std::string_view::npos) text = text.substr(0, stop);
  while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.remove_suffix(1);
  return text;
}

}  // namespace

void FitCardText(std::string_view description, glm::vec2 box, float fontSize, std::string& out) {
  out.clear();
  if (fontSize <= 0.0f) return;
  const auto perLine = static_cast<size_t>(std::max(1.0f, std::floor(box.x / (fontSize * GLYPH_WIDTH))));
  const auto lines = static_cast<size_t>(std::max(1.0f, std::floor(box.y / fontSize)));
  const std::string_view text = FirstSentence(description);
  size_t line = 1;
  size_t lineStart = 0;  // where the current line begins in `out`
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    if (at == text.size()) break;
    const size_t end = std::min(text.find(' ', at), text.size());
    const size_t word = end - at;
    const size_t used = out.size() - lineStart;
    // A word longer than a line stays whole, as the text's wrapping keeps it.
    if (used > 0 && used + 1 + word > perLine) {
      if (line == lines) {
        // No room for this word: the line ends with an ellipsis, taking back words until it fits.
        while (out.size() - lineStart + 1 > perLine) {
          const size_t space = out.rfind(' ');
          if (space == std::string::npos || space < lineStart) break;
          out.resize(space);
        }
        out.append(ELLIPSIS);
        return;
      }
      ++line;
      lineStart = out.size() + 1;
    }
    if (!out.empty()) out.push_back(' ');
    out.append(text.substr(at, word));
    at = end;
  }
}

float FitFontSize(std::string_view text, float width, float fontSize) {
  if (text.empty()) return fontSize;
  return std::min(fontSize, width / (static_cast<float>(text.size()) * GLYPH_WIDTH));
}

}  // namespace game
