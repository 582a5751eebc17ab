#pragma once
// Routes the pointer to the widgets: a press goes to the topmost graphic under it that takes
// presses, and from there to the nearest button or input field at or above that graphic; a
// release over the same widget clicks the button or focuses the field. Typing goes to the
// focused input field. The window calls Process once per frame before the frame's updates; a
// test presses widgets with PointerDown/PointerUp at canvas points, or with UIButton::Click.

#include <glm/vec2.hpp>

#include "engine/ui/Letterbox.h"

namespace engine {

class Component;
class UIGraphic;
class UIInputField;
class World;

class EventSystem {
 public:
  // This frame's first touch and typing, with touch positions mapped through `canvas`.
  static void Process(const World& world, const CanvasSpace& canvas);

  static void PointerDown(const World& world, glm::vec2 canvasPoint);
  static void PointerUp(const World& world, glm::vec2 canvasPoint);
  // The press ends without a click (the touch was cancelled).
  static void PointerCancel();

  // The topmost graphic under the point that takes presses, or nullptr.
  static UIGraphic* Raycast(const World& world, glm::vec2 canvasPoint);
  // The button or input field a press at the point would go to, or nullptr.
  static Component* PressTarget(const World& world, glm::vec2 canvasPoint);

  // Room for a press to gather every graphic the world holds; a canvas asks for it as it is set
  // up, so that presses in play allocate nothing.
  static void MakeRoom(const World& world);

  // The field typing goes to (see UIInputField::ActivateInputField), or nullptr.
  static UIInputField* focusedInputField();

 private:
  friend class UIInputField;

  // Focus moves to `field`; the field focused before ends its edit first.
  static void Focus(UIInputField* field);
  static void Unfocus();
  // The widget is no longer held down.
  static void Release(Component* widget);
};

}  // namespace engine
