/*
 * Splits the drone's motion between two owners: LateUpdate writes only z and the lean, and leaves
 * x and y to whoever moves the drone. The active flag governs visibility and leaning, not the
 * following.
 */
#include "game/abilities/DroneMovement.h"

#include <glm/gtc/quaternion.hpp>

#include "game/combat/PlayerControl.h"

#include "engine/content/Fields.h"

namespace game {

void DroneMovement::LoadFields(engine::FieldReader& reader) {
  reader.Read(_fields);
}

void DroneMovement::Awake() {
  SetActive(false);
}

// Not in Awake: leaving the hierarchy while the tank's objects are being woken would skip the
// object after this one.
void DroneMovement::Start() {
  if (transform().parent()) transform().SetParent(nullptr);
}

void DroneMovement::SetActive(bool active) {
  _isActive = active;
  // Only the visible child is switched, so this component's own object is not turned off by it.
  if (engine::GameObject* visible = _fields.child.Get()) visible->SetActive(active);
}

glm::vec3 DroneMovement::ShotPoint() const {
  if (!_fields.shotPoints.empty()) {
    if (const engine::GameObject* muzzle = _fields.shotPoints.front().Get()) {
      return muzzle->transform().position();
    }
  }
  return transform().position();
}

void DroneMovement::LateUpdate() {
  const PlayerControl* control = _fields._control.Get();
  if (!control) return;
  glm::vec3 position = transform().position();
  position.z = control->transform().position().z;
  transform().SetPosition(position);
  // Placed after the z update, so that a hidden drone is already level with the tank when it
  // appears.
  if (!_isActive) return;
  _x = control->Velocity().x * LEAN_PER_SPEED;
  if (engine::GameObject* visible = _fields.child.Get()) {
    // A sideways speed of 5 gives _x = 0.4 and, at 30 degrees per unit, a lean of -12 degrees.
    visible->transform().SetLocalRotation(
        glm::angleAxis(glm::radians(-_x * _fields._degreesPerX), glm::vec3(0.0f, 0.0f, 1.0f)));
  }
}

}  // namespace game
