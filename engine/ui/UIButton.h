#pragma once
// A pressable widget: a press that starts and ends over it (or over any graphic inside it) is a
// click, which calls its listeners in the order they were added. While held the button shrinks to
// PRESSED_SCALE and the graphics on its own object darken by a tenth; they grey out while it is
// not interactable.

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/content/FieldsFwd.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class UIButton : public Component {
 public:
  static constexpr float PRESSED_SCALE = 0.95f;

  struct Fields {
    bool _interactable = true;
    bool _clickSound = true;
    template <class V>
    void VisitFields(V& visit) {
      visit("_interactable", _interactable);
      visit("_clickSound", _clickSound);
    }
  };

  void LoadFields(FieldReader& reader) override;

  UIEvent<>& onClick() { return _onClick; }
  bool interactable() const { return _fields._interactable; }
  void SetInteractable(bool interactable) { _fields._interactable = interactable; }

  // A click as a tap gives it: nothing while the button is not interactable or not active.
  void Click();
  // The pointer went down on the button and has not been released yet.
  bool isPressed() const { return _pressed; }
  // What the button's state does to the colour of its graphics.
  Color Tint() const;

 protected:
  void OnDisable() override { SetPressed(false); }

 private:
  friend class EventSystem;

  void SetPressed(bool pressed);

  Fields _fields;
  UIEvent<> _onClick;
  bool _pressed = false;
};

}  // namespace engine
