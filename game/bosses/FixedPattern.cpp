/*
 * Runs a pattern as a state machine advanced by one Shot call per frame: aiming, shooting,
 * waiting, then aiming again. The subclass's rhythm decides the timing and which states turn
 * towards the target, and its Salvo does the firing, with FireBullet as the helper for single
 * bullets. One timer serves all three states, so each change of state also sets it.
 */
#include "game/bosses/FixedPattern.h"

#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "game/combat/Bullet.h"
#include "game/frame/Vector3Extension.h"

namespace game {

void FixedPattern::LoadFields(engine::FieldReader& reader) {
  PatternBase::LoadFields(reader);
  reader.Read(_fields);
}

void FixedPattern::Initialization(PatternBase& /*pattern*/) {
  Initialization();
}

void FixedPattern::Initialization() {
  time = 0.0f;
  currentState = PatternState::AIMING;
}

void FixedPattern::Follow(const engine::Transform& target) const {
  TurnTowards(transform(), target.position(), _fields.rotationTime);
}

void FixedPattern::LookAt(const engine::Transform& target) const {
  transform().SetRotation(
      Vector3Extension::LookRotationFlat(target.position() - transform().position()));
}

void FixedPattern::Aim(const engine::Transform& target, float /*time*/) {
  Follow(target);
}

void FixedPattern::Shot(engine::Transform& target, float power) {
  const Rhythm& r = rhythm();
  const float dt = engine::Time::deltaTime();
  switch (currentState) {
    case PatternState::AIMING:
      if (r.slowAim) {
        time += dt;
        Aim(target, time);
        if (time < SLOW_AIM_TIME) return;
      }
      LookAt(target);
      if (r.soundAtAimEnd) PlaySound();
      currentState = PatternState::SHOOTING;
      // Starting with a full interval makes the next frame fire; starting from 0 delays the first
      // salvo by one interval.
      time = r.firstAtOnce ? r.interval : 0.0f;
      _shotsCount = 0;
      return;
    case PatternState::SHOOTING:
      if (r.followShooting) Follow(target);
      // With no interval the single salvo fires in the first shooting frame.
      time += dt;
      if (time < r.interval) return;
      // The overshoot is dropped, so spacing rounds up to whole frames: an interval of 0.5 with
      // frames of 0.2 fires every third frame, 0.6 apart.
      time = 0.0f;
      Salvo(target, power);
      if (!r.soundAtAimEnd) PlaySound();
      ++_shotsCount;
      // Raised per salvo here, so three salvoes count as three shots; otherwise the end of the
      // wait raises just one.
      if (r.onShotAtSalvo) RaiseShot();
      if (_shotsCount >= r.salvoes) currentState = PatternState::WAITING;
      return;
    case PatternState::WAITING:
      if (r.followWaiting) Follow(target);
      time += dt;
      if (time <= r.wait) return;
      time = 0.0f;
      currentState = PatternState::AIMING;
      if (!r.onShotAtSalvo) RaiseShot();
      return;
  }
}

void FixedPattern::FireBullet(size_t index, float angle, float power, float scale,
                              float speed) const {
  // A missing muzzle drops only its own bullet; the rest of the salvo is unaffected.
  if (index >= _fields.shotPoints.size()) return;
  const engine::GameObject* point = _fields.shotPoints[index].Get();
  if (!point) return;
  const glm::vec3 d = Vector3Extension::Rotation(point->transform().forward(), angle);
  if (Bullet* shell = Bullet::Fire(PoolTag::EnemyBullet, point->transform().position(),
                                   AbilityType::None, d, static_cast<double>(power), scale,
                                   speed)) {
    shell->SetSource(DamageSource::BossShell);
  }
}

}  // namespace game
