#pragma once
// The invisible walls that close the visible field: whenever the play field's measure of where
// the screen meets the ground changes, the walls at its bottom and top edges move with it and the
// long side walls move only when the field's width changes or it nears their ends (moved, not
// rebuilt), so the tank can never steer off the screen whatever the zoom.

#include <glm/vec3.hpp>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/physics/BoxCollider.h"

namespace game {

class Border : public engine::Component {
 public:
  struct Fields {
    bool isMovable = true;
    engine::Ref<engine::BoxCollider> _top;
    engine::Ref<engine::BoxCollider> _down;
    engine::Ref<engine::BoxCollider> _left;
    engine::Ref<engine::BoxCollider> _right;
    // Carry each wall from its corner point to its place (half a wall outwards and the like).
    glm::vec3 _offsetTop{0.0f};
    glm::vec3 _offsetDown{0.0f};
    glm::vec3 _offsetLeft{0.0f};
    glm::vec3 _offsetRight{0.0f};
    template <class V>
    void VisitFields(V& visit) {
      visit("isMovable", isMovable);
      visit("_top", _top);
      visit("_down", _down);
      visit("_left", _left);
      visit("_right", _right);
      visit("_offsetTop", _offsetTop);
      visit("_offsetDown", _offsetDown);
      visit("_offsetLeft", _offsetLeft);
      visit("_offsetRight", _offsetRight);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

 protected:
  void Awake() override;

 private:
  // `points`: where the screen meets the ground, 0 bottom-left, 1 top-left, 2 bottom-right,
  // 3 top-right.
  void OnPlaceChange(const std::vector<glm::vec3>& points);
  // A stretch along the field (z), in the border's own frame (the walls' centres are kept
  // relative to its position: they sit at its origin).
  struct Span {
    float from;
    float to;
  };
  // Puts an end wall at `center` and widens `field` to take in its depth.
  static void Place(const engine::Ref<engine::BoxCollider>& wall, const glm::vec3& center,
                    Span& field);
  // Puts a side wall at `center` unless it already stands on that line and covers `field`.
  static void PlaceSide(const engine::Ref<engine::BoxCollider>& wall, const glm::vec3& center,
                        const Span& field);

  Fields _fields;
  engine::Subscription _onPlaceChange;
};

}  // namespace game
