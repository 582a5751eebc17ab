#pragma once
// The colour markup of the game's texts: "<color=#RRGGBB>" or "<color=#RRGGBBAA>" starts a part
// in that colour (without alpha, the text's own alpha stays), "</color>" ends the innermost one.
// Parts nest. A tag that is not well formed, or a "</color>" with nothing to close, is text.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace engine {

struct TextRun {
  std::string text;
  Color color;
};

// The text cut into runs of one colour each, in order, without the tags. Empty runs are left out.
std::vector<TextRun> ParseRichText(std::string_view text, const Color& baseColor);
// The same into `runs`, reusing its runs and their texts, so that a text parsed every frame
// allocates nothing once its runs have been as long before.
void ParseRichTextInto(std::string_view text, const Color& baseColor, std::vector<TextRun>& runs);

}  // namespace engine
