#include "engine/ui/UIDrawList.h"

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"

namespace engine {
namespace {

Color TintedColor(const UIGraphic& graphic) {
  Color color = graphic.color();
  if (const auto* button = graphic.GetComponent<UIButton>()) {
    const Color tint = button->Tint();
    color = Color(color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a);
  }
  return color;
}

}  // namespace

void UIDrawList::Gather(const World& world) {
  commands_.clear();
  std::vector<UIGraphic*> graphics;
  Canvas::CollectGraphics(world, graphics);
  for (const UIGraphic* graphic : graphics) {
    const Color color = TintedColor(*graphic);
    if (color.a <= 0.0f) continue;
    if (const auto* image = dynamic_cast<const UIImage*>(graphic)) {
      if (image->type() == UIImage::Type::Filled && image->fillAmount() <= 0.0f) continue;
      commands_.push_back(UIShapeCommand{graphic->CanvasRect(), color, image->sprite(),
                                         image->type(), image->fillMethod(), image->fillOrigin(),
                                         image->fillAmount(), image->fillClockwise()});
    } else if (const auto* text = dynamic_cast<const UIText*>(graphic)) {
      if (text->text().empty()) continue;
      UITextCommand command{graphic->CanvasRect(), {},           text->fontSize(),
                            text->alignment(),     text->wrap(), text->shadow()};
      if (text->richText()) {
        command.runs = ParseRichText(text->text(), color);
      } else {
        command.runs.push_back({text->text(), color});
      }
      commands_.push_back(std::move(command));
    }
  }
}

}  // namespace engine
