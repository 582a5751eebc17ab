#pragma once
// One escort drone of the drone perk. The perk moves it sideways towards its slot; after every
// frame's updates the drone keeps level with the tank along the field and, while active, leans
// with the tank's sideways speed. It leaves the tank's hierarchy when it starts, so that its
// follow motion is its own.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "game/combat/PlayerControl.h"

namespace game {

class DroneMovement : public engine::Component {
 public:
  // Lean of the model per unit of "X" (the tank's sideways speed × LEAN_PER_SPEED), degrees.
  static constexpr float LEAN_PER_SPEED = 0.08f;

  struct Fields {
    engine::Ref<PlayerControl> _control;                     // the tank's steering
    engine::Ref<engine::GameObject> child;                   // the visible drone
    std::vector<engine::Ref<engine::GameObject>> shotPoints;  // muzzles; the first is used
    float _degreesPerX = 30.0f;                              // model lean per unit of "X"
    template <class V>
    void VisitFields(V& visit) {
      visit("_control", _control);
      visit("child", child);
      visit("shotPoints", shotPoints);
      visit("_degreesPerX", _degreesPerX);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  void SetActive(bool active);
  bool isActive() const { return _isActive; }
  // The first muzzle's position, or the drone's own without one.
  glm::vec3 ShotPoint() const;
  // The value the drone's lean follows.
  float X() const { return _x; }

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  Fields _fields;
  bool _isActive = false;
  float _x = 0.0f;
};

}  // namespace game
