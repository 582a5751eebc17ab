// A text drawn from its layout is the text ImGui draws: for words anywhere on and off the clip
// rectangle, in any colour, with characters the font lacks, the vertices, indices and commands
// that ImDrawList::AddText writes word by word, also where a frame passes 64k vertices and
// starts a new vertex offset; and a text drawn again where it stood appends the same.

#include <gtest/gtest.h>
#include <imgui.h>

#include <cfloat>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "platform/imgui/OverlayBuilder.h"
#include "platform/imgui/TextLayout.h"
#include "tests/platform/imgui/DrawListComparison.h"

namespace platform::imgui {
namespace {

const ImVec2 TEXT_WINDOW{540.0f, 960.0f};

class TextLayoutTest : public ::testing::Test {
 protected:
  // A list as a frame starts one: the font's texture, the window's clip rectangle.
  std::unique_ptr<ImDrawList> StartedList() {
    builder.MakeCurrent();
    auto list = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
    list->_ResetForNewFrame();
    list->PushTextureID(ImGui::GetIO().Fonts->TexID);
    list->PushClipRect(ImVec2(0.0f, 0.0f), TEXT_WINDOW);
    return list;
  }

  // The words of a one-line text where ImGui's measure puts them, each drawn by AddText.
  void AddWords(ImDrawList& list, float size, ImVec2 position, ImU32 color,
                const std::vector<std::string>& words) {
    float x = position.x;
    for (const std::string& word : words) {
      list.AddText(&builder.font(), size, ImVec2(x, position.y), color, word.data(),
                   word.data() + word.size());
      x += builder.font()
               .CalcTextSizeA(size, FLT_MAX, 0.0f, word.data(), word.data() + word.size())
               .x;
    }
  }

  static ImU32 Packed(const engine::Color& color) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
  }

  OverlayBuilder builder;  // the context, the font and the shared data of the overlay's frames
};

struct WordCase {
  const char* what;
  const char* text;
  float size;
  ImVec2 position;
  engine::Color color;
  std::vector<std::string> words;  // as the layout cuts the text
};

TEST_F(TextLayoutTest, AWordIsDrawnAsAddTextDrawsItWhereverItStands) {
  const engine::Color white(1, 1, 1, 1);
  const std::vector<WordCase> cases = {
      {"a number inside the window", "120", 48.0f, {100.3f, 200.7f}, white, {"120"}},
      {"at an odd size", "37B", 37.5f, {12.9f, 5.1f}, engine::Color(0.9f, 0.2f, 0.3f, 1), {"37B"}},
      {"a fraction below zero, cut towards zero", "Ab", 30.0f, {-0.6f, -0.4f}, white, {"Ab"}},
      {"partly off the left edge", "LEVEL", 40.0f, {-50.0f, 100.0f}, white, {"LEVEL"}},
      {"partly off the right edge", "LEVEL", 40.0f, {470.0f, 100.0f}, white, {"LEVEL"}},
      {"wholly off the right edge", "9", 40.0f, {600.0f, 100.0f}, white, {"9"}},
      {"straddling the top edge", "7", 40.0f, {100.0f, -20.0f}, white, {"7"}},
      {"wholly above", "7", 40.0f, {100.0f, -45.0f}, white, {"7"}},
      {"wholly below", "7", 40.0f, {100.0f, 961.0f}, white, {"7"}},
      {"accented, and a sign the font lacks",
       "\xC3\xA9\xE2\x82\xAC",
       40.0f,
       {50, 50},
       white,
       {"\xC3\xA9\xE2\x82\xAC"}},
      {"a carriage return inside", "1\r2", 40.0f, {50.0f, 50.0f}, white, {"1\r2"}},
      {"see-through", "44", 40.0f, {50.0f, 50.0f}, engine::Color(1, 1, 1, 0), {"44"}},
      {"half see-through", "44", 40.0f, {50.0f, 50.0f}, engine::Color(1, 1, 1, 0.5f), {"44"}},
      {"words and the spaces between them",
       "GO  2 x",
       40.0f,
       {20.5f, 300.25f},
       white,
       {"GO", "  ", "2", " ", "x"}},
  };
  for (const WordCase& word : cases) {
    SCOPED_TRACE(word.what);
    const std::vector<engine::TextRun> runs = {{word.text, word.color}};
    TextLayout layout;
    layout.Lay(builder.font(), word.size, runs, FLT_MAX, false);
    const auto drawn = StartedList();
    // Leaning to the top-left, the box's corner is where the line starts.
    layout.Draw(*drawn, word.position, word.position, {-1, -1}, runs, false, false);
    const auto expected = StartedList();
    AddWords(*expected, word.size, word.position, Packed(word.color), word.words);
    testing::ExpectSameDrawList(*drawn, *expected);
  }
}

// A frame of many texts: each reservation that would pass 64k vertices starts a new vertex
// offset, at the very word where ImGui's would, and a text drawn again at its place three frames
// running (laid out, then kept, then appended from what was kept) writes the same each time.
TEST_F(TextLayoutTest, TextsPastSixtyFourThousandVerticesStartTheNextOffsetAsImGuiDoes) {
  const engine::Color gold(1.0f, 0.8f, 0.2f, 1.0f);
  const std::vector<engine::TextRun> runs = {{"12 345 6", gold}};
  const std::vector<std::string> words = {"12", " ", "345", " ", "6"};
  constexpr int TEXTS = 3000;  // 24 vertices each
  std::vector<TextLayout> layouts(TEXTS);
  for (TextLayout& layout : layouts) layout.Lay(builder.font(), 30.0f, runs, FLT_MAX, false);
  const auto position = [](int i) {
    return ImVec2(static_cast<float>(i % 7) * 70.3f, static_cast<float>(i % 31) * 30.1f);
  };
  const auto expected = StartedList();
  for (int i = 0; i < TEXTS; ++i) AddWords(*expected, 30.0f, position(i), Packed(gold), words);
  ASSERT_GT(expected->VtxBuffer.Size, 1 << 16);
  ASSERT_GT(expected->CmdBuffer.Size, 1) << "the frame never started a new vertex offset";
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    const auto drawn = StartedList();
    for (int i = 0; i < TEXTS; ++i) {
      layouts[static_cast<size_t>(i)].Draw(*drawn, position(i), position(i), {-1, -1}, runs, false,
                                           false);
    }
    testing::ExpectSameDrawList(*drawn, *expected);
  }
}

}  // namespace
}  // namespace platform::imgui
