/*
 * Opens and closes the tuning panels from two inputs, the F1 key and an on-screen button, which
 * both go through Toggle into SetOpen. SetOpen is the one place that changes the open state, and
 * it checks the development tools itself, so other callers are held to the same rule. Opening
 * refills the panels found in the world at that moment.
 */
#include "game/diagnostics/TuningOverlay.h"

#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/frame/DebugTools.h"

namespace game {
namespace {

// Above every screen and pop-up of the game.
constexpr int DEBUG_BUTTON_SORTING_ORDER = 900;
constexpr glm::vec2 DEBUG_BUTTON_SIZE{180.0f, 84.0f};

}  // namespace

void TuningOverlay::InitializationSingleton() {
  if (DebugTools::Enabled()) MakeDebugButton();
}

void TuningOverlay::MakeDebugButton() {
  engine::World& world = engine::World::Current();
  engine::GameObject* canvas = world.CreateGameObject("Debug Canvas", &transform());
  canvas->AddComponent<engine::Canvas>()->SetSortingOrder(DEBUG_BUTTON_SORTING_ORDER);
  engine::GameObject* button = world.CreateGameObject("DebugButton", &canvas->transform());
  auto* rect = button->AddComponent<engine::RectTransform>();
  // Anchors and pivot all sit at the top-right corner, so the position below is the offset of the
  // button's own corner: with a size of 180 by 84 it spans 16 to 196 units in from the right edge
  // and 520 to 604 down.
  rect->SetAnchorMin({1.0f, 1.0f});
  rect->SetAnchorMax({1.0f, 1.0f});
  rect->SetPivot({1.0f, 1.0f});
  // Under the HUD's top band and its boss bar.
  rect->SetAnchoredPosition({-16.0f, -520.0f});
  rect->SetSizeDelta(DEBUG_BUTTON_SIZE);
  button->AddComponent<engine::UIImage>()->SetColor(engine::Color(0.1f, 0.1f, 0.12f, 0.7f));
  engine::UIButton* press = button->AddComponent<engine::UIButton>();
  // The listener holds a Ref and not a bare `this`, so a press that finds the overlay gone does
  // nothing.
  press->onClick().AddListener([ref = engine::Ref<TuningOverlay>(this)] {
    if (TuningOverlay* overlay = ref.Get()) overlay->Toggle();
  });
  _debugButton = engine::Ref<engine::UIButton>(press);
  engine::GameObject* label = world.CreateGameObject("Label", &button->transform());
  auto* labelRect = label->AddComponent<engine::RectTransform>();
  // Anchors at opposite corners with a zero size delta stretch the label over the whole button.
  labelRect->SetAnchorMin({0.0f, 0.0f});
  labelRect->SetAnchorMax({1.0f, 1.0f});
  labelRect->SetSizeDelta({0.0f, 0.0f});
  auto* text = label->AddComponent<engine::UIText>();
  text->SetText("DEBUG");
  text->SetFontSize(36.0f);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  // Keeps the text from taking the press meant for the button under it.
  text->SetRaycastTarget(false);
}

void TuningOverlay::SetOpen(bool open) {
  // A request to open with the tools off leaves the overlay closed.
  _open = open && DebugTools::Enabled();
  if (!_open) return;
  for (TuningPanel* panel : Panels()) panel->Refill();
}

std::vector<TuningPanel*> TuningOverlay::Panels() {
  std::vector<TuningPanel*> panels;
  engine::World::Current().FindObjectsOfType(panels);
  return panels;
}

void TuningOverlay::Update() {
  if (DebugTools::Enabled() && engine::Input::GetKeyDown(engine::KeyCode::F1)) Toggle();
}

}  // namespace game
