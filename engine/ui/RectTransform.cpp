/*
 * Works out where a widget lies on the canvas. LayoutOf and ParentLayout call each other up the
 * parents until a canvas or the root gives the whole canvas, and LayoutIn then places each
 * rectangle in its parent's on the way back down. Scales stay out of the rectangles and gather in
 * origin and scale, which UILayout::CanvasRect applies at the end.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/content/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Letterbox.h"

namespace engine {
namespace {

// A canvas spans the whole reference canvas, whatever its own rectangle says.
const UILayout WHOLE_CANVAS{{glm::vec2(0.0f), CANVAS_REFERENCE_SIZE}};

UILayout LayoutOf(const Transform& transform);

// Parents with neither a Canvas nor a RectTransform are skipped, so their scale has no effect on
// the layout.
UILayout ParentLayout(const Transform& transform) {
  for (const Transform* parent = transform.parent(); parent; parent = parent->parent()) {
    const GameObject& object = parent->gameObject();
    if (object.CachedComponent<Canvas>()) return WHOLE_CANVAS;
    if (object.CachedComponent<RectTransform>()) return LayoutOf(*parent);
  }
  return WHOLE_CANVAS;
}

// Without a Canvas the object must have a RectTransform, as it is used unchecked; ParentLayout
// tests for one first.
UILayout LayoutOf(const Transform& transform) {
  const GameObject& object = transform.gameObject();
  if (object.CachedComponent<Canvas>()) return WHOLE_CANVAS;
  return object.CachedComponent<RectTransform>()->LayoutIn(ParentLayout(transform));
}

}  // namespace

const UILayout& WholeCanvasLayout() { return WHOLE_CANVAS; }

UIRect UILayout::CanvasRect() const {
  const UIRect mapped{origin + scale * rect.min, origin + scale * rect.max};
  // A negative scale mirrors the rectangle; keep min below max.
  return {glm::min(mapped.min, mapped.max), glm::max(mapped.min, mapped.max)};
}

// The default fields in a 1080x1920 parent put the pivot at (540, 960) and x from 490 to 590. At
// scale 0.95 origin.x is 27, so on the canvas x runs from 492.5 to 587.5.
UILayout RectTransform::LayoutIn(const UILayout& parent) const {
  const glm::vec2 anchorLow = parent.rect.min + parent.rect.size() * anchorMin();
  const glm::vec2 anchorHigh = parent.rect.min + parent.rect.size() * anchorMax();
  const glm::vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot() + anchoredPosition();
  const glm::vec2 size = anchorHigh - anchorLow + sizeDelta();
  const glm::vec2 ownScale(transform().localScale().x, transform().localScale().y);
  UILayout layout;
  layout.rect = {pivotPoint - size * pivot(), pivotPoint + size * (glm::vec2(1.0f) - pivot())};
  // This object's scale acts about its pivot, on itself and on everything inside it.
  layout.origin = parent.origin + parent.scale * pivotPoint * (glm::vec2(1.0f) - ownScale);
  layout.scale = parent.scale * ownScale;
  return layout;
}

UIRect RectTransform::CanvasRect() const { return LayoutOf(transform()).CanvasRect(); }

void RectTransform::LoadFields(FieldReader& reader) { reader.Read(_fields); }

}  // namespace engine
