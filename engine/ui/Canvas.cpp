#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/WorldLocal.h"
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
  // Reused, so that drawing allocates nothing once warm.
  static WorldLocal<std::vector<const Canvas*>> sorted;
  std::vector<const Canvas*>& canvases = *sorted;
  canvases.clear();
  // By sorting order, keeping scan order among equals; insertion, for there are only a few.
  for (const Canvas* canvas : world.ComponentsOfType<Canvas>()) {
    auto at = canvases.end();
    while (at != canvases.begin() && (*(at - 1))->sortingOrder() > canvas->sortingOrder()) --at;
    canvases.insert(at, canvas);
  }
  for (const Canvas* canvas : canvases) CollectTree(canvas->gameObject(), true, out);
}

void Canvas::LoadFields(FieldReader& reader) { reader.Read(_fields); }

}  // namespace engine
