/*
 * Keeps the guns that hold a pattern and tells them of each complete volley, allowing them to let
 * go or take hold while being told. LetGo and RaiseShot share `_raising` and `_letGo` for this.
 * Sound and turning helpers for the patterns are here too.
 */
#include "game/bosses/PatternBase.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/content/Fields.h"
#include "game/bosses/BossGunBase.h"
#include "game/frame/Vector3Extension.h"

namespace game {

void PatternBase::Hold(BossGunBase& gun) {
  _holders.emplace_back(&gun);
}

void PatternBase::LetGo(const BossGunBase& gun) {
  for (size_t i = 0; i < _holders.size(); ++i) {
    if (_holders[i].Get() != &gun) continue;
    // Erasing now would shift the list under RaiseShot's index: if the first of three guns left,
    // the second would move into its place and be passed over.
    if (_raising > 0) {
      _holders[i].Reset();
      _letGo = true;
    } else {
      _holders.erase(_holders.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return;
  }
}

void PatternBase::RaiseShot() {
  OnShot.Raise();
  const size_t count = _holders.size();
  ++_raising;
  for (size_t i = 0; i < count; ++i) {
    if (BossGunBase* gun = _holders[i].Get()) gun->OnPatternShot();
  }
  // Only the outermost raise clears the emptied places, as an outer loop may still be indexing the
  // list.
  if (--_raising == 0 && _letGo) {
    std::erase_if(_holders, [](const engine::Ref<BossGunBase>& gun) { return !gun; });
    _letGo = false;
  }
}

void PatternBase::PlaySound() const {
  if (FeedbackPlayer* player = _baseFields.sound.Get())
    player->PlayFeedbacks(transform().position());
}

void TurnTowards(engine::Transform& trans, const glm::vec3& target, float rotationTime) {
  glm::vec3 direction = target - trans.position();
  if (glm::length(direction) <= 0.00001f) direction = glm::vec3(0.0f);
  trans.SetRotation(glm::slerp(trans.rotation(), Vector3Extension::LookRotationFlat(direction), rotationTime));
}

void PatternBase::LoadFields(engine::FieldReader& reader) {
  reader.Read(_baseFields);
  _holders.reserve(HOLDERS_ROOM);
}

}  // namespace game
