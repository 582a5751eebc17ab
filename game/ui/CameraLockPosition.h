#pragma once
// Pins its object's x to a fixed value every frame, so a camera that something else moves along
// the field never drifts sideways.

#include "engine/Component.h"
#include "engine/content/FieldsFwd.h"

namespace game {

class CameraLockPosition : public engine::Component {
 public:
  struct Fields {
    float _lockX = 0.0f;
    template <class V>
    void VisitFields(V& visit) {
      visit("_lockX", _lockX);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

 protected:
  // After the frame's movement, so that nothing moves it off again before it is drawn.
  void LateUpdate() override;

 private:
  Fields _fields;
};

}  // namespace game
