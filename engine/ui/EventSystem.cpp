/*
 * Routes the first touch of a frame to the button or input field under it, and typed text to the
 * focused field. Process converts the touch to canvas coordinates and acts on its phase: a press
 * remembers the widget it hit, and a release activates that widget only if it is hit again. A hit
 * starts from the graphics Canvas collects and climbs from the graphic to its widget. The press,
 * the focus and the graphics buffer share one state, so each raycast overwrites the last one's
 * list.
 */
#include "engine/ui/EventSystem.h"

#include <vector>

#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/World.h"
#include "engine/WorldLocal.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInputField.h"

namespace engine {
namespace {

struct RoutingState {
  Ref<Component> pressed;  // the widget the current press went down on
  Ref<UIInputField> focused;
  std::vector<UIGraphic*> graphics;  // a raycast's, kept so that a touch allocates nothing
};

RoutingState& TheRouting() {
  static WorldLocal<RoutingState> state;
  return *state;
}

// The nearest widget wins, so a press on a label inside a button finds the button; on an object
// with both kinds, the button comes first.
Component* WidgetAtOrAbove(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const GameObject& candidate = t->gameObject();
    if (auto* button = candidate.GetComponent<UIButton>()) return button;
    if (auto* field = candidate.GetComponent<UIInputField>()) return field;
  }
  return nullptr;
}

}  // namespace

// Accepts null, since dynamic_cast of null gives null; input fields pass through unchanged.
void EventSystem::Release(Component* widget) {
  if (auto* button = dynamic_cast<UIButton*>(widget)) button->SetPressed(false);
}

void EventSystem::MakeRoom(const World& world) {
  TheRouting().graphics.reserve(world.CountMadeOfType<UIGraphic>());
}

UIGraphic* EventSystem::Raycast(const World& world, glm::vec2 canvasPoint) {
  MakeRoom(world);  // more only where graphics were made since
  std::vector<UIGraphic*>& graphics = TheRouting().graphics;
  graphics.clear();
  Canvas::CollectGraphics(world, graphics);
  // The list runs back to front, so walking it in reverse meets the topmost graphic first.
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    if ((*it)->raycastTarget() && (*it)->CanvasRect().Contains(canvasPoint)) return *it;
  }
  return nullptr;
}

Component* EventSystem::PressTarget(const World& world, glm::vec2 canvasPoint) {
  // Only the topmost hit counts: a raycast target with no widget at or above it blocks a button
  // drawn beneath it.
  const UIGraphic* hit = Raycast(world, canvasPoint);
  return hit ? WidgetAtOrAbove(hit->gameObject()) : nullptr;
}

void EventSystem::PointerDown(const World& world, glm::vec2 canvasPoint) {
  RoutingState& state = TheRouting();
  Release(state.pressed.Get());
  Component* target = PressTarget(world, canvasPoint);
  state.pressed = target;
  // Pressing the focused field again keeps it active; pressing anything else, or nothing,
  // deactivates it.
  if (UIInputField* focused = state.focused.Get(); focused && focused != target) {
    focused->DeactivateInputField();
  }
  if (auto* button = dynamic_cast<UIButton*>(target); button && button->interactable()) {
    button->SetPressed(true);
  }
}

void EventSystem::PointerUp(const World& world, glm::vec2 canvasPoint) {
  RoutingState& state = TheRouting();
  Component* pressed = state.pressed.Get();
  // Cleared before Click runs, so code reached from there finds no press in progress.
  state.pressed.Reset();
  if (!pressed) return;
  Release(pressed);
  // Pressing one button, sliding to another and lifting there clicks neither.
  if (PressTarget(world, canvasPoint) != pressed) return;
  if (auto* button = dynamic_cast<UIButton*>(pressed)) {
    button->Click();
  } else if (auto* field = dynamic_cast<UIInputField*>(pressed)) {
    field->ActivateInputField();
  }
}

void EventSystem::PointerCancel() {
  Release(TheRouting().pressed.Get());
  TheRouting().pressed.Reset();
}

void EventSystem::Process(const World& world, const CanvasSpace& canvas) {
  if (Input::touchCount() > 0) {
    const Touch& touch = Input::GetTouch(0);
    const glm::vec2 point = canvas.ViewportToCanvas(touch.position);
    switch (touch.phase) {
      case TouchPhase::Began:
        PointerDown(world, point);
        break;
      case TouchPhase::Ended:
        PointerUp(world, point);
        break;
      case TouchPhase::Canceled:
        PointerCancel();
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        break;
    }
  }
  // Runs after the touch, so typing goes to whichever field holds the focus once that is handled.
  if (UIInputField* focused = TheRouting().focused.Get()) {
    focused->ProcessTyping(Input::inputString(), Input::GetKeyDown(KeyCode::Backspace),
                           Input::GetKeyDown(KeyCode::Return));
  }
}

UIInputField* EventSystem::focusedInputField() {
  return TheRouting().focused.Get();
}

void EventSystem::Focus(UIInputField* field) {
  if (UIInputField* previous = TheRouting().focused.Get(); previous && previous != field) {
    previous->DeactivateInputField();
  }
  // Set last, so an Unfocus during the previous field's deactivation cannot clear the new focus.
  TheRouting().focused = field;
}

void EventSystem::Unfocus() {
  TheRouting().focused.Reset();
}

}  // namespace engine
