/*
 * Finds where a graphic is by climbing from its own object to the first one with a RectTransform,
 * falling back to the whole reference canvas, and reads the shared graphic fields.
 */
#include "engine/ui/Graphic.h"

#include "engine/ColorFields.h"
#include "engine/GameObject.h"
#include "engine/content/Fields.h"
#include "engine/ui/Letterbox.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UIRect UIGraphic::CanvasRect() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    const auto* rect = t->gameObject().CachedComponent<RectTransform>();
    if (rect) return rect->CanvasRect();
  }
  return {glm::vec2(0.0f), CANVAS_REFERENCE_SIZE};
}

void UIGraphic::ReadGraphicFields(FieldReader& reader) { reader.Read(_graphic); }

}  // namespace engine
