/*
 * Sets the heading from the x and z offsets alone, so a height difference never tilts the object.
 */
#include "game/abilities/DroneRotator.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/content/Fields.h"

namespace game {

void DroneRotator::LoadFields(engine::FieldReader& reader) {
  reader.Read(_fields);
}

void DroneRotator::Update() {
  const engine::GameObject* target = _fields.target.Get();
  if (!target) return;
  const glm::vec3 towards = target->transform().position() - transform().position();
  // Within 0.0001 units horizontally there is no usable direction, so the last rotation stays.
  if (towards.x * towards.x + towards.z * towards.z <= 1e-8f) return;
  transform().SetRotation(
      glm::angleAxis(std::atan2(towards.x, towards.z), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace game
