#pragma once
// Makes a camera follow a target up the field: it aims at a fixed x and height and at the
// target's z plus a distance, and closes a share of the gap each frame (`_speed` per second), so
// it trails smoothly behind sudden moves. The target's x and y play no part.

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"

namespace game {

class CameraMoveTarget : public engine::Component {
 public:
  struct Fields {
    engine::Ref<engine::GameObject> _target;
    glm::vec3 _offset{0.0f};  // x and y of the camera, and its z distance from the target
    float _speed = 10.0f;
    template <class V>
    void VisitFields(V& visit) {
      visit("_target", _target);
      visit("_offset", _offset);
      visit("_speed", _speed);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;
  void SetTarget(engine::GameObject* target) { _fields._target = target; }

 protected:
  // After all movement of the frame, so it follows where the target ended up.
  void LateUpdate() override;

 private:
  Fields _fields;
  glm::vec3 _posBuffer{0.0f};
};

}  // namespace game
