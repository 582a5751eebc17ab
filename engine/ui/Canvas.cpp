#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/WorldLocal.h"
#include "engine/content/Fields.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The canvases of a gather in drawing order; kept, so that drawing allocates nothing once warm.
std::vector<const Canvas*>& SortedCanvases() {
  static WorldLocal<std::vector<const Canvas*>> sorted;
  return *sorted;
}

struct Collected {
  std::vector<UIGraphic*>& graphics;
  std::vector<UIRect>* rects;
};

// The layouts a widget tree hands down: `parent` lays out the next object with a rectangle (the
// nearest such object above, or the canvas), `graphic` places a graphic that has no rectangle of
// its own (the nearest rectangle at or above it; none where the canvas has none, and then the
// graphic climbs on its own).
struct Inherited {
  const UILayout* parent;
  const UILayout* graphic;
};

void CollectTree(const GameObject& object, bool isRoot, Inherited layouts, Collected& out) {
  if (!object.activeInHierarchy()) return;
  if (!isRoot && object.CachedComponent<Canvas>()) return;
  UILayout own;
  if (out.rects) {
    if (const auto* rect = object.CachedComponent<RectTransform>()) {
      if (isRoot) {
        layouts.graphic = &WholeCanvasLayout();
      } else {
        own = rect->LayoutIn(*layouts.parent);
        layouts = {&own, &own};
      }
    }
  }
  // Most objects under a canvas only lay out their children, and most of the rest have one
  // graphic: type checks start after the remembered first graphic.
  if (UIGraphic* first = object.CachedComponent<UIGraphic>()) {
    auto take = [&](UIGraphic& graphic) {
      if (!graphic.isActiveAndEnabled()) return;
      out.graphics.push_back(&graphic);
      if (out.rects) {
        out.rects->push_back(layouts.graphic ? layouts.graphic->CanvasRect()
                                             : graphic.CanvasRect());
      }
    };
    take(*first);
    const auto& components = object.components();
    auto at = std::find_if(components.begin(), components.end(),
                           [&](const auto& component) { return component.get() == first; });
    for (++at; at != components.end(); ++at) {
      if (auto* graphic = dynamic_cast<UIGraphic*>(at->get())) take(*graphic);
    }
  }
  for (const Transform* child : object.transform().children()) {
    CollectTree(child->gameObject(), false, layouts, out);
  }
}

}  // namespace

void Canvas::CollectGraphics(const World& world, std::vector<UIGraphic*>& out,
                             std::vector<UIRect>* rects) {
  std::vector<const Canvas*>& canvases = SortedCanvases();
  canvases.clear();
  // By sorting order, keeping scan order among equals; insertion, for there are only a few.
  for (const Canvas* canvas : world.ComponentsOfType<Canvas>()) {
    auto at = canvases.end();
    while (at != canvases.begin() && (*(at - 1))->sortingOrder() > canvas->sortingOrder()) --at;
    canvases.insert(at, canvas);
  }
  Collected collected{out, rects};
  for (const Canvas* canvas : canvases) {
    CollectTree(canvas->gameObject(), true, {&WholeCanvasLayout(), nullptr}, collected);
  }
}

void Canvas::Awake() {
  // As the interface is set up, not at the first press in play: room to sort every canvas and
  // for a press to gather every graphic.
  SortedCanvases().reserve(world().CountMadeOfType<Canvas>());
  EventSystem::MakeRoom(world());
}

void Canvas::LoadFields(FieldReader& reader) { reader.Read(_fields); }

}  // namespace engine
