/*
 * Turns bursts into a timed camera offset. Awake subscribes to the burst event, and OnBurst
 * refills `_left` when the burst is close enough. LateUpdate counts `_left` down and sets a fresh
 * offset each frame, then clears it when the time runs out.
 */
#include "game/ui/CameraShake.h"

#include <cmath>
#include <numbers>

#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "game/combat/EffectObj.h"
#include "game/frame/ReduceMotion.h"

namespace game {
namespace {

// Two waves a little apart, so the shake does not trace a line.
constexpr float ACROSS_HERTZ = 23.0f;
constexpr float UP_HERTZ = 17.0f;

}  // namespace

void CameraShake::Awake() {
  _onBurst = EffectObj::OnBurst.Subscribe([this](const glm::vec3& position) { OnBurst(position); });
}

void CameraShake::OnDisable() {
  // Both are cleared, so no offset stays on the camera and re-enabling does not resume an old
  // shake.
  _left = 0.0f;
  if (auto* camera = GetComponent<engine::Camera>()) camera->SetShake(glm::vec3(0.0f));
}

void CameraShake::OnBurst(const glm::vec3& position) {
  // Disabling does not end the subscription, so bursts can still arrive here.
  if (!isActiveAndEnabled() || ReduceMotion::IsOn()) return;
  const engine::GameObject* tank = _fields._target.Get();
  if (!tank) return;
  const glm::vec3 tankAt = tank->transform().position();
  const float dx = position.x - tankAt.x;
  const float dz = position.z - tankAt.z;
  if (dx * dx + dz * dz > _fields._radius * _fields._radius) return;
  _left = _fields._duration;
}

void CameraShake::LateUpdate() {
  auto* camera = GetComponent<engine::Camera>();
  if (!camera || _left <= 0.0f) return;
  _left -= engine::Time::deltaTime();
  // The duration test also keeps a zero out of the division below.
  if (_left <= 0.0f || _fields._duration <= 0.0f) {
    _left = 0.0f;
    camera->SetShake(glm::vec3(0.0f));
    return;
  }
  // With the default fields and 0.1 s left, share is 0.4, size 0.064 and t 0.15.
  const float share = _left / _fields._duration;  // 1 at the burst, fading to 0
  const float t = _fields._duration - _left;
  const float turn = 2.0f * std::numbers::pi_v<float>;
  const float size = _fields._amplitude * share;
  camera->SetShake(transform().right() * (size * std::sin(turn * ACROSS_HERTZ * t)) +
                   transform().up() * (size * std::sin(turn * UP_HERTZ * t + 1.0f)));
}

void CameraShake::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
