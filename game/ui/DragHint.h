#pragma once
// The first run's lesson: "Drag to move" with a hand, drawn from the engine's shapes, sliding
// from side to side above the tank. It shows while the HUD shows in the first run ever played,
// until the player first steers (a drag, or the desktop's steering keys); after that it never
// comes back.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/GameObject.h"
#include "engine/content/FieldsFwd.h"
#include "engine/ui/RectTransform.h"

namespace game {

class PlayerControl;

class DragHint : public engine::Component {
 public:
  struct Fields {
    engine::Ref<engine::GameObject> _hint;
    engine::Ref<engine::RectTransform> _hand;
    float _travel = 170.0f;  // canvas units either side of the middle
    float _period = 1.6f;    // real seconds of one slide there and back
    template <class V>
    void VisitFields(V& visit) {
      visit("_hint", _hint);
      visit("_hand", _hand);
      visit("_travel", _travel);
      visit("_period", _period);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;
  Fields& fields() { return _fields; }

  bool IsShown() const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Hide();

  Fields _fields;
  engine::Ref<PlayerControl> _control;
  bool _steered = false;  // the lesson is learnt
};

}  // namespace game
