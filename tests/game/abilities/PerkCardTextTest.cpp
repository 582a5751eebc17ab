// The effect line of a perk card: the first sentence of the description, cut at a word with an
// ellipsis where the card's box would need more lines than it has. At size 10 and a box 55 wide
// a line holds 10 letters (55 / (10 * 0.55)), and a box 20 high two lines.

#include <gtest/gtest.h>

#include "game/abilities/PerkCardText.h"

namespace game {
namespace {

TEST(PerkCardTextTest, TheFirstSentenceFitsTheBoxOrEndsWithAnEllipsisBetweenWords) {
  struct Case {
    const char* description;
    float height;
    const char* line;
  };
  const Case cases[] = {
      {"Fire faster.", 20.0f, "Fire faster"},                          // one line, full stop gone
      {"Shells bounce. Then fly on.", 20.0f, "Shells bounce"},         // the first sentence only
      {"aaaa bbbb cccc dddd", 20.0f, "aaaa bbbb cccc dddd"},           // two full lines
      {"aaaa bbbb cccc dddd eeee", 20.0f, "aaaa bbbb cccc dddd\xE2\x80\xA6"},  // no third line
      {"aaaa bbbbb cc", 10.0f, "aaaa\xE2\x80\xA6"},  // a full line gives a word back for it
      {"aaaa bbbbbbbbb cc", 10.0f, "aaaa\xE2\x80\xA6"},                // one line: cut at the space
      {"Overwhelmingly", 10.0f, "Overwhelmingly"},                     // one long word stays whole
      {"", 20.0f, ""},
  };
  std::string line = "left over";
  for (const Case& c : cases) {
    FitCardText(c.description, {55.0f, c.height}, 10.0f, line);
    EXPECT_EQ(line, c.line) << c.description;
  }
}

TEST(PerkCardTextTest, ALongNameShrinksToItsWidthAndAShortOneKeepsItsSize) {
  EXPECT_FLOAT_EQ(FitFontSize("Laser", 264.0f, 40.0f), 40.0f);
  const float size = FitFontSize("Fire rate +25%", 264.0f, 40.0f);
  EXPECT_LT(size, 40.0f);
  EXPECT_LE(14.0f * size * GLYPH_WIDTH, 264.0f + 0.001f);
}

}  // namespace
}  // namespace game
