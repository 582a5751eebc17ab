#pragma once
// Leans the tank's model with its sideways speed: the lean value X follows the body's x velocity
// (times `_multiplierX`) with the smoothing factor `_lerp` each frame, and turns the model about
// its forward axis by `_degreesPerX` for each unit of X.

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "game/combat/PlayerControl.h"

namespace game {

class PlayerAnimation : public engine::Component {
 public:
  struct Fields {
    engine::Ref<engine::GameObject> _model;  // what leans
    engine::Ref<PlayerControl> _control;
    float _multiplierX = 1.0f;
    float _lerp = 0.25f;
    float _degreesPerX = 0.5f;
    template <class V>
    void VisitFields(V& visit) {
      visit("_model", _model);
      visit("_control", _control);
      visit("_multiplierX", _multiplierX);
      visit("_lerp", _lerp);
      visit("_degreesPerX", _degreesPerX);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // The lean value.
  float X() const { return _x; }

 protected:
  void Update() override;

 private:
  Fields _fields;
  float _x = 0.0f;
};

}  // namespace game
