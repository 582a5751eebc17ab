#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/content/Fields.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

void CollectTree(const GameObject& object, bool isRoot, std::vector<UIGraphic*>& out) {
  if (!object.activeInHierarchy()) return;
  if (!isRoot && object.GetComponent<Canvas>()) return;
  for (const auto& component : object.components()) {
    auto* graphic = dynamic_cast<UIGraphic*>(component.get());
    if (graphic && graphic->isActiveAndEnabled()) out.push_back(graphic);
  }
  for (const Transform* child : object.transform().children()) {
    CollectTree(child->gameObject(), false, out);
  }
}

}  // namespace

void Canvas::CollectGraphics(const World& world, std::vector<UIGraphic*>& out) {
  std::vector<Canvas*> canvases;
  world.FindObjectsOfType(canvases);
  std::erase_if(canvases, [](const Canvas* canvas) { return !canvas->isActiveAndEnabled(); });
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder() < b->sortingOrder();
  });
  for (const Canvas* canvas : canvases) CollectTree(canvas->gameObject(), true, out);
}

void Canvas::LoadFields(FieldReader& reader) { reader.Read(_fields); }

}  // namespace engine
