// What the overlay keeps from frame to frame (text layouts, the vertices of shapes and of texts
// that stay put) must never show a stale frame: after every kind of change, each of three frames
// drawn by a device that drew all along is, vertex for vertex, the frame of a device that builds
// everything anew.

#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "platform/imgui/RecordingRenderDevice.h"
#include "tests/platform/imgui/DrawListComparison.h"

namespace platform::imgui {
namespace {

using engine::Color;
using engine::GameObject;

// A camera over two labelled blocks, and a screen: a panel with a wrapped title, a coin in its
// rim, a bar, a pie, a button with its label.
struct OverlayScene {
  // The initialiser binds the member `world` before the body runs, which Image and Text need
  // because they create their objects through it.
  explicit OverlayScene(engine::World& world) : world(world) {
    GameObject* eye = world.CreateGameObject("Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0.0f, 20.0f, -10.0f});
    eye->transform().SetEulerAngles({60.0f, 0.0f, 0.0f});
    eye->AddComponent<engine::Camera>()->SetOrthographicSize(12.0f);
    block = world.CreateGameObject("Block");
    block->transform().SetPosition({-2.0f, 1.0f, 4.0f});
    label = block->AddComponent<engine::WorldText>();
    label->SetText("120");
    // Kept in a local because no change touches it: its label, with a coloured run and a plain
    // one, has to stay right while everything around it changes.
    engine::WorldText* other = world.CreateGameObject("Other")->AddComponent<engine::WorldText>();
    other->SetText("<color=#FFCC00>+3</color> 7");
    other->transform().SetPosition({3.0f, 1.0f, 6.0f});

    canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    panel = Image("Panel", canvas, {540, 960}, {900, 700}, "Panel");
    coin = Image("Coin", canvas, {900, 1800}, {90, 90}, "Circle");
    // Same centre and size as the coin, under another sprite. When the coin later grows to 100 by
    // 100 it reaches past this 90 by 90 rim, so the two no longer cover the same rectangle.
    Image("Rim", canvas, {900, 1800}, {90, 90}, "Frame");
    bar = Image("Bar", canvas, {540, 1700}, {800, 40}, "Rounded");
    // Pinned at its top-left corner: growing moves only its bottom-right one.
    bar->gameObject().GetComponent<engine::RectTransform>()->SetPivot({0.0f, 1.0f});
    bar->SetType(engine::UIImage::Type::Filled);
    bar->SetFillAmount(0.4f);
    pie = Image("Pie", canvas, {200, 400}, {120, 120}, "Circle");
    pie->SetType(engine::UIImage::Type::Filled);
    pie->SetFillMethod(engine::UIImage::FillMethod::Radial360);
    pie->SetFillAmount(0.3f);
    button = &Image("Button", canvas, {540, 800}, {400, 150}, "Button")->gameObject();
    buttonText = Text("Label", button, "START", false);
    // A child of the panel, not of the canvas, so moving or hiding the panel has to carry this
    // text along although its own component is never touched.
    title = Text("Title", &panel->gameObject(), "Choose a perk to go on playing", true);
  }

  // Both anchors sit on the parent's zero corner, so `center` is measured from that corner and
  // `size` is the whole size, independent of how large the parent is.
  engine::UIImage* Image(const std::string& name, GameObject* parent, glm::vec2 center,
                         glm::vec2 size, const char* sprite) {
    GameObject* object = world.CreateGameObject(name, &parent->transform());
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 0.0f});
    rect->SetAnchoredPosition(center);
    rect->SetSizeDelta(size);
    auto* image = object->AddComponent<engine::UIImage>();
    image->SetSprite(sprite);
    image->SetColor(Color(0.2f, 0.3f, 0.5f, 0.95f));
    return image;
  }

  // A text that covers its parent.
  engine::UIText* Text(const std::string& name, GameObject* parent, const char* text, bool shadow) {
    GameObject* object = world.CreateGameObject(name, &parent->transform());
    auto* rect = object->AddComponent<engine::RectTransform>();
    // Anchors from 0 to 1 stretch the rectangle with the parent, so a parent that moves or changes
    // size changes the text's box as well.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    auto* widget = object->AddComponent<engine::UIText>();
    widget->SetText(text);
    widget->SetFontSize(64.0f);
    widget->SetShadow(shadow);
    return widget;
  }

  // The objects below are created through this world and nothing here deletes them, so the scene
  // must not be used after the world is gone.
  engine::World& world;
  GameObject* block;
  engine::WorldText* label;
  GameObject* canvas;
  engine::UIImage* panel;
  engine::UIImage* coin;
  engine::UIImage* bar;
  engine::UIImage* pie;
  GameObject* button;
  engine::UIText* buttonText;
  engine::UIText* title;
  // A change only writes the new size here. The test loop reads it after the change has been
  // applied and builds the letterbox from it.
  glm::ivec2 window{540, 960};
};

// The number of lists is asserted first because the loop indexes both arrays by it. The totals and
// the display size are only expected, so a mismatch there still lets the lists be compared and the
// differing vertex be named.
void ExpectSameFrame(const ImDrawData& drawn, const ImDrawData& fresh) {
  ASSERT_EQ(drawn.CmdListsCount, fresh.CmdListsCount);
  EXPECT_EQ(drawn.TotalVtxCount, fresh.TotalVtxCount);
  EXPECT_EQ(drawn.TotalIdxCount, fresh.TotalIdxCount);
  EXPECT_EQ(drawn.DisplaySize.x, fresh.DisplaySize.x);
  EXPECT_EQ(drawn.DisplaySize.y, fresh.DisplaySize.y);
  for (int i = 0; i < drawn.CmdListsCount; ++i) {
    testing::ExpectSameDrawList(*drawn.CmdLists[i], *fresh.CmdLists[i]);
  }
}

// One step of the test: `what` names it in a failure's trace, `apply` edits the scene in place.
struct Change {
  const char* what;
  std::function<void(OverlayScene&)> apply;
};

// The steps build on each other, since nothing resets the scene between them: the button must be
// hidden before it can be shown again, and the window resized before it is resized back. Inserting
// or reordering a step changes the state that later steps start from.
TEST(OverlayBuilderTest, EveryChangeShowsInTheNextFramesAsInAFreshBuild) {
  const std::vector<Change> changes = {
      {"nothing yet", [](OverlayScene&) {}},
      {"a text changes", [](OverlayScene& s) { s.buttonText->SetText("GO ON"); }},
      {"a text changes colour", [](OverlayScene& s) { s.buttonText->SetColor(Color(1, 0, 0)); }},
      {"a panel changes colour", [](OverlayScene& s) { s.panel->SetColor(Color(0.5f, 0, 0)); }},
      {"the coin grows",
       [](OverlayScene& s) {
         s.coin->gameObject().GetComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
       }},
      {"the panel moves with its texts",
       [](OverlayScene& s) {
         // From 540 to 500.5 is a shift of 39.5 units, deliberately not a whole number in the
         // data, and the title moves by it too.
         s.panel->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
             {500.5f, 960.0f});
       }},
      {"the bar fills", [](OverlayScene& s) { s.bar->SetFillAmount(0.7f); }},
      {"the bar is full", [](OverlayScene& s) { s.bar->SetFillAmount(1.0f); }},
      {"the bar grows",
       [](OverlayScene& s) {
         s.bar->gameObject().GetComponent<engine::RectTransform>()->SetSizeDelta({860, 50});
       }},
      {"the pie fills", [](OverlayScene& s) { s.pie->SetFillAmount(0.8f); }},
      {"the button is hidden", [](OverlayScene& s) { s.button->SetActive(false); }},
      {"the button is shown again", [](OverlayScene& s) { s.button->SetActive(true); }},
      {"the panel is hidden with its title",
       [](OverlayScene& s) { s.panel->gameObject().SetActive(false); }},
      {"a label changes", [](OverlayScene& s) { s.label->SetText("1.2K"); }},
      {"a label changes colour", [](OverlayScene& s) { s.label->SetColor(Color(1, 1, 0, 0.6f)); }},
      {"a block moves",
       [](OverlayScene& s) {
         s.block->transform().SetPosition({-1, 1, 2});
       }},
      {"the window is resized",
       [](OverlayScene& s) {
         s.window = {700, 900};
       }},
      {"the window is resized back",
       [](OverlayScene& s) {
         s.window = {540, 960};
       }},
      {"the panel is shown again", [](OverlayScene& s) { s.panel->gameObject().SetActive(true); }},
      {"a crowd of labels passes 64k vertices",
       [](OverlayScene& s) {
         // Fills a grid of 10 columns and 50 rows: the integer division i / 10 gives the row. For
         // i = 237 the column is 7 and the row 23, so the label stands at x = 2 and z = 6.9.
         for (int i = 0; i < 500; ++i) {
           GameObject* object = s.world.CreateGameObject("Crowd");
           object->transform().SetPosition(
               {static_cast<float>(i % 10) - 5.0f, 1.0f, static_cast<float>(i / 10) * 0.3f});
           object->AddComponent<engine::WorldText>()->SetText("88.8K");
         }
       }},
      {"a label in the crowd changes", [](OverlayScene& s) { s.label->SetText("9"); }},
  };
  engine::World world;
  OverlayScene scene(world);
  RecordingRenderDevice device;
  for (size_t step = 0; step < changes.size(); ++step) {
    SCOPED_TRACE(changes[step].what);
    changes[step].apply(scene);
    const engine::Letterbox letterbox(scene.window, scene.window);
    // The screen size is shared by the whole process, so it is set once per step before either
    // device draws; both then see the same screen.
    engine::Screen::SetSize(letterbox.viewportSize().x, letterbox.viewportSize().y);
    // Made anew in each step, so this device holds nothing from an earlier frame and can serve as
    // the reference.
    RecordingRenderDevice fresh;
    fresh.DrawWorld(world, letterbox);
    // Two empty frames would match as well, so the reference must first prove that it drew labels
    // and commands.
    ASSERT_FALSE(fresh.scene().labels().empty()) << "the fixture draws no labels";
    ASSERT_GT(fresh.commands(), 0);
    // Laid out or drawn anew, then kept, then appended from what was kept.
    for (int frame = 0; frame < 3; ++frame) {
      SCOPED_TRACE(frame);
      // Nothing changes between the three frames, so the single fresh frame is the reference for
      // all of them.
      device.DrawWorld(world, letterbox);
      ExpectSameFrame(*device.drawData(), *fresh.drawData());
    }
  }
  // The crowd arrives in the last step but one and is never removed, so the last frame must still
  // hold more than 65536 vertices. Fewer would leave the passage to a new vertex offset untried.
  EXPECT_GT(device.vertices(), 1 << 16) << "the crowd never passed 64k vertices";
}

}  // namespace
}  // namespace platform::imgui
