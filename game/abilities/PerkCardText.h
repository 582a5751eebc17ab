#pragma once
// The texts of a perk card. The effect line: the perk's description from content, cut to what the card's
// text box holds at its size. The game cannot measure glyphs (the platform lays texts out), so
// it reckons every letter, space included, at GLYPH_WIDTH of the size, a little wider than the
// average letter of DejaVu Sans Bold, and breaks lines at spaces as the text's own wrapping
// does; a text that would need more lines than the box holds ends at the last word that fits,
// with an ellipsis. Only the first sentence is used: a card has room for what a perk does, the
// tip after the pick for the rest.

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace game {

inline constexpr float GLYPH_WIDTH = 0.55f;  // of the font size, per letter

// Writes into `out` (reusing its room) the line for a box of `box` canvas units at `fontSize`.
void FitCardText(std::string_view description, glm::vec2 box, float fontSize, std::string& out);
// The size, at most `fontSize`, at which `text` fits on one line `width` wide (a name on a card).
float FitFontSize(std::string_view text, float width, float fontSize);

}  // namespace game
