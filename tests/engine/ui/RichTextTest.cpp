#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace engine {
namespace {

const Color WHITE(1.0f, 1.0f, 1.0f, 0.5f);  // half alpha, to see which alpha a run gets
const Color RED(1.0f, 0.0f, 0.0f, 0.5f);
const Color GREEN(0.0f, 1.0f, 0.0f, 0.5f);

struct ExpectedRun {
  std::string text;
  Color color;
};

TEST(RichTextTest, MarkupSplitsTextIntoColouredRuns) {
  const struct {
    const char* markup;
    std::vector<ExpectedRun> runs;
  } cases[] = {
      {"plain", {{"plain", WHITE}}},
      {"", {}},
      {"<color=#FF0000>red</color> rest", {{"red", RED}, {" rest", WHITE}}},
      {"a<color=#ff0000>b<color=#00FF00>c</color>d</color>e",
       {{"a", WHITE}, {"b", RED}, {"c", GREEN}, {"d", RED}, {"e", WHITE}}},
      // Eight digits carry their own alpha.
      {"<color=#00FF0080>x</color>", {{"x", Color(0.0f, 1.0f, 0.0f, 128.0f / 255.0f)}}},
      // An unclosed part runs to the end; an empty part leaves no run.
      {"<color=#FF0000>open", {{"open", RED}}},
      {"<color=#FF0000></color>", {}},
      // What is not a well-formed tag is text.
      {"<color=FF0000>x", {{"<color=FF0000>x", WHITE}}},
      {"<color=#FF00>x", {{"<color=#FF00>x", WHITE}}},
      {"<color=#GG0000>x", {{"<color=#GG0000>x", WHITE}}},
      {"<color=#FF0000", {{"<color=#FF0000", WHITE}}},
      {"x</color>y", {{"x</color>y", WHITE}}},
      {"<b>bold</b>", {{"<b>bold</b>", WHITE}}},
  };
  for (const auto& c : cases) {
    const std::vector<TextRun> runs = ParseRichText(c.markup, WHITE);
    ASSERT_EQ(runs.size(), c.runs.size()) << c.markup;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text) << c.markup;
      EXPECT_NEAR(runs[i].color.r, c.runs[i].color.r, 1e-6) << c.markup;
      EXPECT_NEAR(runs[i].color.g, c.runs[i].color.g, 1e-6) << c.markup;
      EXPECT_NEAR(runs[i].color.b, c.runs[i].color.b, 1e-6) << c.markup;
      EXPECT_NEAR(runs[i].color.a, c.runs[i].color.a, 1e-6) << c.markup;
    }
  }
}

}  // namespace
}  // namespace engine
