#pragma once
// The root of a tree of widgets, laid out on the 1080x1920 reference canvas (see Letterbox.h for
// how that canvas meets the window). Canvases draw in their sorting order, the higher on top;
// within a canvas, children draw after (over) their parents, later siblings over earlier ones.

#include <vector>

#include "engine/Component.h"
#include "engine/content/FieldsFwd.h"

namespace engine {

class UIGraphic;
class World;
struct UIRect;

class Canvas : public Component {
 public:
  struct Fields {
    int _sortingOrder = 0;
    template <class V>
    void VisitFields(V& visit) {
      visit("_sortingOrder", _sortingOrder);
    }
  };

  void LoadFields(FieldReader& reader) override;

  int sortingOrder() const { return _fields._sortingOrder; }
  void SetSortingOrder(int order) { _fields._sortingOrder = order; }

  // Every graphic that shows, back to front. A canvas inside another draws as its own canvas.
  // With `rects`, also where each of them is on the canvas (UIGraphic::CanvasRect), laid out
  // once per object from the top down.
  static void CollectGraphics(const World& world, std::vector<UIGraphic*>& out,
                              std::vector<UIRect>* rects = nullptr);

 protected:
  void Awake() override;

 private:
  Fields _fields;
};

}  // namespace engine
