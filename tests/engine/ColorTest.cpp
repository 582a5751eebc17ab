/*
 * Checks that colours pass through hex text, interpolation and content JSON with the expected
 * values. Hex tests go both ways, from text to Color and back, while the JSON test sends small
 * literals through the field codec by way of ReadColor. Refused input shows up in two forms: an
 * empty optional from the hex parser and a ContentError from the codec.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Color.h"
#include "engine/ColorFields.h"
#include "engine/content/Fields.h"

namespace engine {
namespace {

// The three texts reappear at the front of the error expected in the last test, so change them
// together.
const FieldContext CONTEXT("test.json", "Object", "Widget", nullptr, nullptr);

// Text that is not JSON at all would fail in the parser before the codec runs, so callers pass
// well-formed JSON even when the colour is wrong.
Color ReadColor(const char* json) {
  Color color;
  FieldCodec<Color>::Read(nlohmann::json::parse(json), color, CONTEXT, "_color");
  return color;
}

TEST(ColorTest, HexTextReadsAndWrites) {
  struct Case {
    const char* text;
    Color color;
  };
  const Case cases[] = {
      {"#FF8000", {1.0f, 128 / 255.0f, 0.0f, 1.0f}},
      {"#ff800040", {1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f}},
      {"00Ff00", {0.0f, 1.0f, 0.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    const std::optional<Color> parsed = Color::FromHex(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(*parsed, c.color) << c.text;
  }
  for (const char* bad : {"", "#", "#FF80", "#FF8000F", "#GG0000", "#FF 000", "##FF8000"}) {
    EXPECT_FALSE(Color::FromHex(bad).has_value()) << bad;
  }
  // Half of 255 is 127.5, which rounds up to 128, or 80 in hex; a quarter is 63.75, which gives
  // 64, or 40.
  EXPECT_EQ(Color(1.0f, 0.5f, 0.0f).ToHexRGB(), "FF8000");
  EXPECT_EQ(Color(1.0f, 0.5f, 0.0f, 0.25f).ToHexRGBA(), "FF800040");
  EXPECT_EQ(Color(2.0f, -1.0f, 0.2f).ToHexRGB(), "FF0033");  // clamped, rounded
  for (int byte = 0; byte < 256; ++byte) {
    const Color grey(byte / 255.0f, byte / 255.0f, byte / 255.0f, byte / 255.0f);
    EXPECT_EQ(Color::FromHex(grey.ToHexRGBA()), grey);
  }
}

TEST(ColorTest, LerpIsClamped) {
  const Color from(0.0f, 0.2f, 1.0f, 1.0f);
  const Color to(1.0f, 0.6f, 0.0f, 0.0f);
  EXPECT_EQ(Color::Lerp(from, to, 0.25f), Color(0.25f, 0.3f, 0.75f, 0.75f));
  EXPECT_EQ(Color::Lerp(from, to, -1.0f), from);
  EXPECT_EQ(Color::Lerp(from, to, 3.0f), to);
}

TEST(ColorTest, ContentGivesArraysOrHexText) {
  EXPECT_EQ(ReadColor("[1, 0.5, 0]"), Color(1.0f, 0.5f, 0.0f, 1.0f));
  EXPECT_EQ(ReadColor("[1, 0.5, 0, 0.25]"), Color(1.0f, 0.5f, 0.0f, 0.25f));
  EXPECT_EQ(ReadColor("[2, 0, 0]"), Color(2.0f, 0.0f, 0.0f));  // glowing colours stay
  EXPECT_EQ(ReadColor("\"#0000FF80\""), Color(0.0f, 0.0f, 1.0f, 128 / 255.0f));
  for (const char* bad : {"[1, 0]", "[1, 0, 0, 0, 0]", "[\"1\", 0, 0]", "\"#12\"", "5", "{}"}) {
    try {
      ReadColor(bad);
      // Without this a value that is wrongly accepted would leave the loop silent and the test
      // passing.
      ADD_FAILURE() << bad << " was accepted";
    } catch (const ContentError& error) {
      EXPECT_NE(std::string(error.what()).find("test.json: object \"Object\": Widget._color"),
                std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
}  // namespace engine
