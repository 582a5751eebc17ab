#include "game/bosses/PatternBase.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/content/Fields.h"

namespace game {

void PatternBase::PlaySound() const {
  if (FeedbackPlayer* player = _baseFields.sound.Get())
    player->PlayFeedbacks(transform().position());
}

glm::quat LookRotationFlat(const glm::vec3& direction) {
  if (direction.x * direction.x + direction.z * direction.z <= 1e-10f)
    return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0.0f, 1.0f, 0.0f));
}

void TurnTowards(engine::Transform& trans, const glm::vec3& target, float rotationTime) {
  glm::vec3 direction = target - trans.position();
  if (glm::length(direction) <= 0.00001f) direction = glm::vec3(0.0f);
  trans.SetRotation(glm::slerp(trans.rotation(), LookRotationFlat(direction), rotationTime));
}

void PatternBase::LoadFields(engine::FieldReader& reader) {
  reader.Read(_baseFields);
}

}  // namespace game
