#pragma once
// A small shake of the camera when a burst (an impact, a death) goes off near the tank: for
// `_duration` seconds of game time the camera is drawn up to `_amplitude` world units off where
// it stands, along its right and up, fading out. The shake is a fixed pattern of two waves, not
// a draw of the random source, and moves only the drawing (engine::Camera::SetShake), so it
// changes nothing of a run. A burst during a shake starts it again. Left out under the
// reduce-motion setting.

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"

namespace game {

class CameraShake : public engine::Component {
 public:
  struct Fields {
    engine::Ref<engine::GameObject> _target;  // the tank
    float _radius = 4.0f;                     // world units on the ground from the tank
    float _amplitude = 0.16f;                 // world units
    float _duration = 0.25f;                  // seconds
    template <class V>
    void VisitFields(V& visit) {
      visit("_target", _target);
      visit("_radius", _radius);
      visit("_amplitude", _amplitude);
      visit("_duration", _duration);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  bool IsShaking() const { return _left > 0.0f; }

 protected:
  void Awake() override;
  // After the camera has followed the tank, where the shake is drawn from.
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void OnBurst(const glm::vec3& position);

  Fields _fields;
  float _left = 0.0f;  // seconds of the running shake
  engine::Subscription _onBurst;
};

}  // namespace game
