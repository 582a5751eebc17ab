#pragma once
// The placement of a widget inside its parent's rectangle, in canvas units: anchors (fractions
// of the parent), the pivot (a fraction of its own rectangle), the anchored position (the pivot's
// offset from the anchor point) and the size delta (its size beyond the anchors' span). The
// object's local scale scales the rectangle about its pivot, so punches and pops show.

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/content/FieldsFwd.h"

namespace engine {

// An axis-aligned rectangle in canvas units (origin bottom-left, y up).
struct UIRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
};

// A rectangle laid out in its parent's unscaled units, and the mapping of those units to the
// canvas (canvas = origin + scale * point) that the scales of the parents make. Laying a tree out
// from the top down with these costs one step per object, where asking each widget alone climbs
// to the canvas every time.
struct UILayout {
  UIRect rect;
  glm::vec2 origin{0.0f};
  glm::vec2 scale{1.0f};

  // Where the rectangle is on the canvas.
  UIRect CanvasRect() const;
};

// The layout a canvas gives the widgets inside it: the whole reference canvas.
const UILayout& WholeCanvasLayout();

class RectTransform : public Component {
 public:
  struct Fields {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    template <class V>
    void VisitFields(V& visit) {
      visit("anchorMin", anchorMin);
      visit("anchorMax", anchorMax);
      visit("pivot", pivot);
      visit("anchoredPosition", anchoredPosition);
      visit("sizeDelta", sizeDelta);
    }
  };

  void LoadFields(FieldReader& reader) override;

  glm::vec2 anchorMin() const { return _fields.anchorMin; }
  void SetAnchorMin(glm::vec2 anchor) { _fields.anchorMin = anchor; }
  glm::vec2 anchorMax() const { return _fields.anchorMax; }
  void SetAnchorMax(glm::vec2 anchor) { _fields.anchorMax = anchor; }
  glm::vec2 pivot() const { return _fields.pivot; }
  void SetPivot(glm::vec2 pivot) { _fields.pivot = pivot; }
  glm::vec2 anchoredPosition() const { return _fields.anchoredPosition; }
  void SetAnchoredPosition(glm::vec2 position) { _fields.anchoredPosition = position; }
  glm::vec2 sizeDelta() const { return _fields.sizeDelta; }
  void SetSizeDelta(glm::vec2 size) { _fields.sizeDelta = size; }

  // Where the widget is on the canvas, through all its parents; the canvas itself (or an object
  // with no rectangle above it) spans the whole reference canvas.
  UIRect CanvasRect() const;
  // This widget's layout inside `parent`, the layout of the nearest object above it that has a
  // rectangle (or of its canvas).
  UILayout LayoutIn(const UILayout& parent) const;

 private:
  Fields _fields;
};

}  // namespace engine
