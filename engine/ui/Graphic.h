#pragma once
// The base of widgets that draw (images and texts): a colour, and whether pointer presses stop
// at it. A press that stops at a graphic goes to the nearest button or input field at or above
// it, so a button's own label never swallows its click.

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/content/FieldsFwd.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UIGraphic : public Component {
 public:
  // Which of the two graphics it is: drawing a frame tells them apart without a type check.
  enum class Kind { Image, Text };

  struct GraphicFields {
    Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    bool _raycastTarget = true;
    template <class V>
    void VisitFields(V& visit) {
      visit("_color", _color);
      visit("_raycastTarget", _raycastTarget);
    }
  };

  const Color& color() const { return _graphic._color; }
  void SetColor(const Color& color) { _graphic._color = color; }
  bool raycastTarget() const { return _graphic._raycastTarget; }
  void SetRaycastTarget(bool target) { _graphic._raycastTarget = target; }

  // The widget's rectangle on the canvas; a graphic without a RectTransform covers its parent's.
  UIRect CanvasRect() const;

  Kind kind() const { return _kind; }

 protected:
  explicit UIGraphic(Kind kind) : _kind(kind) {}
  void ReadGraphicFields(FieldReader& reader);

 private:
  GraphicFields _graphic;
  Kind _kind;
};

}  // namespace engine
