#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/content/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Letterbox.h"

namespace engine {
namespace {

// A rectangle laid out in its parent's unscaled units, and the mapping of those units to the
// canvas (canvas = origin + scale * point) that the scales of the parents make.
struct Layout {
  UIRect rect;
  glm::vec2 origin{0.0f};
  glm::vec2 scale{1.0f};
};

Layout LayoutOf(const Transform& transform);

// A canvas spans the whole reference canvas, whatever its own rectangle says.
const Layout WHOLE_CANVAS{{glm::vec2(0.0f), CANVAS_REFERENCE_SIZE}};

Layout ParentLayout(const Transform& transform) {
  for (const Transform* parent = transform.parent(); parent; parent = parent->parent()) {
    const GameObject& object = parent->gameObject();
    if (object.GetComponent<Canvas>()) return WHOLE_CANVAS;
    if (object.GetComponent<RectTransform>()) return LayoutOf(*parent);
  }
  return WHOLE_CANVAS;
}

Layout LayoutOf(const Transform& transform) {
  if (transform.gameObject().GetComponent<Canvas>()) return WHOLE_CANVAS;
  const Layout parent = ParentLayout(transform);
  const auto* rect = transform.gameObject().GetComponent<RectTransform>();
  const glm::vec2 anchorLow = parent.rect.min + parent.rect.size() * rect->anchorMin();
  const glm::vec2 anchorHigh = parent.rect.min + parent.rect.size() * rect->anchorMax();
  const glm::vec2 pivotPoint =
      anchorLow + (anchorHigh - anchorLow) * rect->pivot() + rect->anchoredPosition();
  const glm::vec2 size = anchorHigh - anchorLow + rect->sizeDelta();
  const glm::vec2 ownScale(transform.localScale().x, transform.localScale().y);
  Layout layout;
  layout.rect = {pivotPoint - size * rect->pivot(),
                 pivotPoint + size * (glm::vec2(1.0f) - rect->pivot())};
  // This object's scale acts about its pivot, on itself and on everything inside it.
  layout.origin = parent.origin + parent.scale * pivotPoint * (glm::vec2(1.0f) - ownScale);
  layout.scale = parent.scale * ownScale;
  return layout;
}

}  // namespace

UIRect RectTransform::CanvasRect() const {
  const Layout layout = LayoutOf(transform());
  UIRect mapped{layout.origin + layout.scale * layout.rect.min,
                layout.origin + layout.scale * layout.rect.max};
  // A negative scale mirrors the rectangle; keep min below max.
  return {glm::min(mapped.min, mapped.max), glm::max(mapped.min, mapped.max)};
}

void RectTransform::LoadFields(FieldReader& reader) { reader.Read(_fields); }

}  // namespace engine
