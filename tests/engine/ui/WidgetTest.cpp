// The interface widgets headless: layout on the canvas, presses routed to buttons and input
// fields by synthetic pointer events in canvas units and through the input state, typing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIText.h"
#include "tests/support/AllocationCounter.h"

namespace engine {
namespace {

class WidgetTest : public ::testing::Test {
 protected:
  WidgetTest() {
    canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
  }

  // A child of `parent` with a rectangle centred at `center` (canvas units) of `size`.
  GameObject* Widget(const std::string& name, GameObject* parent, glm::vec2 center,
                     glm::vec2 size) {
    GameObject* object = world.CreateGameObject(name, &parent->transform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 0.0f});
    rect->SetAnchoredPosition(center);
    rect->SetSizeDelta(size);
    return object;
  }

  // A button with an image and a label child that covers it, on the canvas unless said otherwise.
  UIButton* Button(const std::string& name, glm::vec2 center, std::vector<std::string>& clicks,
                   GameObject* parent = nullptr) {
    GameObject* object = Widget(name, parent ? parent : canvas, center, {300, 120});
    object->AddComponent<UIImage>();
    auto* button = object->AddComponent<UIButton>();
    button->onClick().AddListener([&clicks, name] { clicks.push_back(name); });
    GameObject* label = world.CreateGameObject(name + " label", &object->transform());
    label->AddComponent<UIText>()->SetText(name);
    return button;
  }

  void Tap(glm::vec2 point) {
    EventSystem::PointerDown(world, point);
    EventSystem::PointerUp(world, point);
  }

  World world;
  GameObject* canvas;
};

TEST_F(WidgetTest, RectanglesFollowAnchorsPivotAndParentScale) {
  GameObject* panel = Widget("Panel", canvas, {540, 960}, {600, 400});
  GameObject* stretched = world.CreateGameObject("Stretched", &panel->transform());
  auto* rect = stretched->AddComponent<RectTransform>();
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({1.0f, 0.5f});
  rect->SetSizeDelta({-20.0f, 0.0f});  // 10 units in from each side
  rect->SetPivot({0.0f, 0.0f});
  rect->SetAnchoredPosition({10.0f, 0.0f});
  const UIRect inside = rect->CanvasRect();
  EXPECT_EQ(inside.min, glm::vec2(250, 760));
  EXPECT_EQ(inside.max, glm::vec2(830, 960));

  // Scaling the panel about its pivot (its centre) scales what is inside it as well.
  panel->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
  EXPECT_EQ(panel->GetComponent<RectTransform>()->CanvasRect().min, glm::vec2(390, 860));
  const UIRect scaled = rect->CanvasRect();
  EXPECT_EQ(scaled.min, glm::vec2(395, 860));
  EXPECT_EQ(scaled.max, glm::vec2(685, 960));
}

TEST_F(WidgetTest, ATapClicksTheTopmostButtonThroughItsLabel) {
  std::vector<std::string> clicks;
  Button("Back", {540, 960}, clicks);
  Button("Front", {600, 960}, clicks);  // later sibling: drawn over Back where they overlap
  Tap({420, 960});                      // only Back is here (its label takes the press)
  Tap({600, 960});                      // both are here
  Tap({100, 100});                      // nothing is here
  EXPECT_EQ(clicks, (std::vector<std::string>{"Back", "Front"}));
}

TEST_F(WidgetTest, APressClicksOnlyWhenReleasedOverTheSameButton) {
  std::vector<std::string> clicks;
  UIButton* start = Button("Start", {540, 500}, clicks);
  Button("Shop", {540, 1500}, clicks);
  EventSystem::PointerDown(world, {540, 500});
  EXPECT_TRUE(start->isPressed());
  EventSystem::PointerUp(world, {540, 1500});
  EXPECT_FALSE(start->isPressed());
  EXPECT_TRUE(clicks.empty());

  EventSystem::PointerDown(world, {540, 500});
  EventSystem::PointerCancel();
  EventSystem::PointerUp(world, {540, 500});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(WidgetTest, InactiveOrNonInteractableButtonsDoNotClick) {
  std::vector<std::string> clicks;
  GameObject* below = Widget("Below", canvas, {540, 500}, {1000, 1000});
  below->AddComponent<UIImage>();
  below->AddComponent<UIButton>()->onClick().AddListener([&] { clicks.push_back("Below"); });
  UIButton* hidden = Button("Hidden", {540, 1500}, clicks);
  UIButton* greyed = Button("Greyed", {540, 500}, clicks);
  hidden->gameObject().SetActive(false);
  greyed->SetInteractable(false);
  Tap({540, 1500});
  Tap({540, 500});  // the greyed button still stops the press: Below is not clicked
  hidden->Click();
  greyed->Click();
  EXPECT_TRUE(clicks.empty());
  Tap({540, 100});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Below"}));
}

TEST_F(WidgetTest, ClickCallsListenersInOrderUntilRemoved) {
  std::vector<std::string> clicks;
  UIButton* button = Button("Play", {540, 960}, clicks);
  button->onClick().AddListener([&] { clicks.push_back("second"); });
  button->Click();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "second"}));
  button->onClick().RemoveAllListeners();
  button->Click();
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(WidgetTest, ListenersChangedDuringAClickTakeEffectFromTheNextClick) {
  std::vector<std::string> clicks;
  UIButton* button = Button("Play", {540, 960}, clicks);
  button->onClick().AddListener([&] {
    clicks.push_back("rewire");
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([&] { clicks.push_back("rewired"); });
  });
  button->onClick().AddListener([&] { clicks.push_back("last"); });
  button->Click();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "rewire", "last"}));
  EXPECT_EQ(button->onClick().listenerCount(), 1u);
  button->Click();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "rewire", "last", "rewired"}));
}

TEST_F(WidgetTest, PressesOnAnInterfaceSetUpBeforehandAllocateNothing) {
  // A screen built while hidden and then shown, as content is: its canvas wakes after its widgets
  // exist. Each listener holds more than a function keeps inline.
  GameObject* screen = world.CreateGameObject("Screen");
  screen->SetActive(false);
  screen->AddComponent<Canvas>()->SetSortingOrder(1);
  std::vector<std::string> clicks;
  clicks.reserve(8);
  Button("Play", {540, 500}, clicks, screen);
  Button("Shop", {540, 1500}, clicks, screen);
  screen->SetActive(true);
  Audio::backend().PlayOneShot(SoundEffect::Click, 1.0f, 1.0f);  // the sound is up before play
  const uint64_t before = testing_support::allocationCount.load();
  Tap({540, 500});
  Tap({540, 1500});
  Tap({100, 100});
  EXPECT_EQ(testing_support::allocationCount.load() - before, 0u);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Shop"}));
}

TEST_F(WidgetTest, TouchesFromTheInputStateArePressesInViewportPixels) {
  std::vector<std::string> clicks;
  Button("Start", {540, 960}, clicks);
  // A 540 x 960 viewport: half a canvas unit per pixel.
  const CanvasSpace space({540, 960});
  Input::PressTouch(0, {270, 480});
  EventSystem::Process(world, space);
  Input::EndFrame();
  EventSystem::Process(world, space);  // held: nothing new
  Input::ReleaseTouch(0, {275, 482});
  EventSystem::Process(world, space);
  Input::EndFrame();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Start"}));

  // A tap that goes down and up between two frames still clicks, once.
  Input::PressTouch(0, {270, 480});
  Input::ReleaseTouch(0, {270, 480});
  for (int frame = 0; frame < 3; ++frame) {
    EventSystem::Process(world, space);
    Input::EndFrame();
  }
  EXPECT_EQ(clicks, (std::vector<std::string>{"Start", "Start"}));
}

TEST_F(WidgetTest, AnInputFieldTakesTypingAndReportsTheEndOfTheEdit) {
  GameObject* object = Widget("Field", canvas, {540, 960}, {400, 100});
  object->AddComponent<UIImage>();
  auto* shown = world.CreateGameObject("Text", &object->transform())->AddComponent<UIText>();
  auto* field = object->AddComponent<UIInputField>();
  field->SetTextComponent(shown);
  field->SetContentType(UIInputField::ContentType::DecimalNumber);
  std::vector<std::string> ended;
  field->onEndEdit().AddListener([&](const std::string& text) { ended.push_back(text); });
  const CanvasSpace space({1080, 1920});

  // Typing before the field is focused goes nowhere.
  Input::TypeText("9");
  EventSystem::Process(world, space);
  Input::EndFrame();
  EXPECT_EQ(field->text(), "");

  Tap({540, 960});
  EXPECT_TRUE(field->isFocused());
  Input::TypeText("-1a2,5.7x");  // letters and a second separator are refused
  EventSystem::Process(world, space);
  Input::EndFrame();
  EXPECT_EQ(field->text(), "-12,57");
  Input::PressKey(KeyCode::Backspace);
  EventSystem::Process(world, space);
  Input::EndFrame();
  Input::ReleaseKey(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "-12,5");
  EXPECT_TRUE(ended.empty());

  Input::PressKey(KeyCode::Return);
  EventSystem::Process(world, space);
  Input::EndFrame();
  Input::ReleaseKey(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"-12,5"}));
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(shown->text(), "-12,5");  // no caret once the edit is over

  // A tap elsewhere also ends an edit.
  Tap({540, 960});
  Tap({100, 100});
  EXPECT_EQ(ended, (std::vector<std::string>{"-12,5", "-12,5"}));
  // Code sets the text without ending an edit.
  field->SetText("3");
  EXPECT_EQ(ended.size(), 2u);
}

TEST_F(WidgetTest, DrawListHoldsWhatShowsBackToFrontWithButtonTints) {
  std::vector<std::string> clicks;
  UIButton* button = Button("Go", {540, 960}, clicks);
  auto* image = button->GetComponent<UIImage>();
  image->SetColor(Color(0.5f, 1.0f, 1.0f, 1.0f));
  GameObject* bar = Widget("Bar", canvas, {540, 300}, {800, 40});
  auto* fill = bar->AddComponent<UIImage>();
  fill->SetType(UIImage::Type::Filled);
  fill->SetFillAmount(0.0f);  // an empty bar draws nothing
  auto* overlay = world.CreateGameObject("Overlay")->AddComponent<Canvas>();
  overlay->SetSortingOrder(5);
  auto* caption = overlay->gameObject().AddComponent<UIText>();
  caption->SetText("<color=#FF0000>top</color>");
  caption->SetRaycastTarget(false);  // it spans the whole canvas: it must not stop presses
  canvas->GetComponent<Canvas>()->SetSortingOrder(1);

  EventSystem::PointerDown(world, {540, 960});
  UIDrawList list;
  list.Gather(world);
  ASSERT_EQ(list.commands().size(), 3u);
  const UIDrawCommand::Kind kinds[] = {UIDrawCommand::Kind::Shape, UIDrawCommand::Kind::Text,
                                       UIDrawCommand::Kind::Text};
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(list.commands()[i].kind, kinds[i]) << i;
  const auto& shape = list.commands()[0].shape;
  // Held down: 95% of its 300x120 about the centre, and a tenth darker.
  EXPECT_EQ(shape.rect.min, glm::vec2(397.5f, 903.0f));
  EXPECT_FLOAT_EQ(shape.color.r, 0.45f);
  EXPECT_EQ(list.commands()[1].text.runs[0].text, "Go");
  const auto& top = list.commands()[2].text;
  EXPECT_EQ(top.runs[0].text, "top");
  EXPECT_EQ(top.runs[0].color, Color(1.0f, 0.0f, 0.0f, 1.0f));
  EventSystem::PointerCancel();
  list.Gather(world);
  EXPECT_EQ(list.commands()[0].shape.rect.min, glm::vec2(390, 900));
}

// A text's runs are kept from frame to frame; every change that alters them shows in the next
// frame as a fresh parse would give it.
TEST_F(WidgetTest, DrawnTextRunsFollowTheTextTheMarkupSwitchAndTheColour) {
  GameObject* object = Widget("Label", canvas, {540, 960}, {400, 100});
  auto* text = object->AddComponent<UIText>();
  auto* button = object->AddComponent<UIButton>();
  UIDrawList list;
  const auto expectDrawn = [&](const Color& color) {
    list.Gather(world);
    ASSERT_EQ(list.commands().size(), 1u);
    ASSERT_EQ(list.commands()[0].kind, UIDrawCommand::Kind::Text);
    const std::vector<TextRun>& drawn = list.commands()[0].text.runs;
    const std::vector<TextRun> expected = text->richText()
                                              ? ParseRichText(text->text(), color)
                                              : std::vector<TextRun>{{text->text(), color}};
    ASSERT_EQ(drawn.size(), expected.size()) << text->text();
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(drawn[i].text, expected[i].text);
      EXPECT_EQ(drawn[i].color, expected[i].color);
    }
  };
  const Color white(1, 1, 1, 1);
  text->SetText("<color=#FF0000>9</color> left");
  expectDrawn(white);
  expectDrawn(white);
  text->SetText("<color=#00FF0080>10</color> left");
  expectDrawn(white);
  text->SetRichText(false);
  expectDrawn(white);
  text->SetRichText(true);
  text->SetColor(Color(0.2f, 0.4f, 0.6f, 0.5f));
  expectDrawn(Color(0.2f, 0.4f, 0.6f, 0.5f));
  button->SetInteractable(false);  // greyed out: the tint reaches the runs
  expectDrawn(Color(0.2f * 0.6f, 0.4f * 0.6f, 0.6f * 0.6f, 0.5f * 0.8f));
  button->SetInteractable(true);
  expectDrawn(Color(0.2f, 0.4f, 0.6f, 0.5f));
}

}  // namespace
}  // namespace engine
