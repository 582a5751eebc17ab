/*
 * Runs a boss gun's cycle of waiting, aiming and shooting, advanced by one step at each call of
 * Shot. Initialization or ResetTimer enters the waiting state; Waiting and Aiming hand on to the
 * next state when their time is up, and FireSalvo goes back to waiting and raises the shot event
 * once the volley is complete. The three phases share one clock, `time`. Once bound, the pattern
 * takes its muzzles and flashes from the gun's own copy, while timing, spread and power still come
 * from its own fields.
 */
#include "game/bosses/GunPattern.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "game/bosses/RocketTest.h"
#include "game/combat/Bullet.h"
#include "game/combat/PlayerCharacteristic.h"
#include "game/frame/Vector3Extension.h"

namespace game {
namespace {

void SpinGunPattern(engine::Transform& trans, float degrees) {
  trans.SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)) *
                    trans.rotation());
}

}  // namespace

void GunPattern::LoadFields(engine::FieldReader& reader) {
  PatternBase::LoadFields(reader);
  reader.Read(_fields);
  _currentSpeed = _fields.currentSpeed;
}

engine::Transform& GunPattern::Trans() const {
  if (engine::GameObject* turning = _fields.trans.Get()) return turning->transform();
  return transform();
}

const GunPattern::Fields& GunPattern::Muzzles() const {
  if (!_bound) return _fields;
  // A copy gone with its gun leaves no muzzles to fire from.
  static const Fields NONE;
  const GunPattern* own = _boundTo.Get();
  return own ? own->_fields : NONE;
}

// Sound and turning part are overwritten in this pattern's own fields, so the next binding
// replaces them; the numbers of the cycle stay as they are.
void GunPattern::BindTo(const GunPattern& own, engine::GameObject& gun) {
  _boundTo = engine::Ref<const GunPattern>(&own);
  _bound = true;
  SetSound(engine::Ref<FeedbackPlayer>(own.sound()));
  _fields.trans = engine::Ref<engine::GameObject>(&gun);
}

// Clears the salvo and pack counters too, so a volley cut short does not shorten the next one.
// Speed, spin and target are left alone.
void GunPattern::ResetTimer() {
  time = 0.0f;
  delayedShotsCount = 0;
  currentMultipleShotsCount = 0;
  waitingTime = _fields.startWaitingTime;
  currentState = PatternState::WAITING;
}

void GunPattern::Initialization(PatternBase& /*pattern*/) {
  Initialization();
}

void GunPattern::Initialization() {
  // Only a first target: each Shot replaces it with the one it is given.
  if (PlayerCharacteristic* player = PlayerCharacteristic::GetInstance())
    _target = engine::Ref<engine::GameObject>(&player->gameObject());
  time = 0.0f;
  // Read again at every start, so a speed tuned since (the tuning panels) is the one fired.
  _currentSpeed = _fields.currentSpeed;
  currentRotation = _fields.animatedRotationSpeed;
  currentShotingRotation = _fields.shootingRotationSpeed;
  waitingTime = _fields.startWaitingTime;
  currentState = PatternState::WAITING;
}

void GunPattern::Shot(engine::Transform& target, float power) {
  _target = engine::Ref<engine::GameObject>(&target.gameObject());
  _power = power;
  const float dt = engine::Time::deltaTime();
  switch (currentState) {
    case PatternState::WAITING:
      if (_fields.isFollowOnWaiting) Follow(target);
      Waiting();
      return;
    case PatternState::AIMING:
      if (_fields.isFollowOnAiming) Follow(target);
      Aiming();
      return;
    case PatternState::SHOOTING:
      time += dt;
      if (_fields.isFollowOnShooting) Follow(target);
      if (_fields.isRotateOnShooting) SpinGunPattern(Trans(), currentShotingRotation * dt);
      // The first salvo waits as well, because Aiming zeroes the clock: a delay of 0.2 fires at
      // 0.3 s, then every 0.3 s. Without multiple shots the salvo goes out on the first shooting
      // frame.
      if (_fields.isMultipleShots && time < 1.5f * _fields.shotTimeDelay) return;
      PlaySound();
      // Drawn after this salvo's wait has passed, so it sets the gap before the next one.
      if (_fields.isRandomDelay)
        _fields.shotTimeDelay = engine::Random::Range(_fields.minDelay, _fields.maxDelay);
      FireSalvo();
      return;
  }
}

void GunPattern::Follow(const engine::Transform& target) {
  // The aim point lies slightly up the field from the target: 0.1 units for a frame of 0.02 s.
  const glm::vec3 aim = target.position() + glm::vec3(0.0f, 0.0f, 5.0f * engine::Time::deltaTime());
  TurnTowards(Trans(), aim, _fields.rotationTime);
}

void GunPattern::Waiting() {
  time += engine::Time::deltaTime();
  if (time > waitingTime) {
    time = 0.0f;
    currentState = PatternState::AIMING;
  }
  if (!_fields.isAnimatedRotation) return;
  if (_fields.isIncreaseRotation) {
    // The spin grows over the first second from 0.2 to 1 times speed × wait, then holds: a speed
    // of 90 with a wait of 2 s starts at 36 degrees per second and reaches 180. A wait under one
    // second ends before the peak.
    currentRotation = _fields.animatedRotationSpeed *
                      (0.2f * waitingTime + 0.8f * waitingTime * std::clamp(time, 0.0f, 1.0f));
  }
  if (time < waitingTime) SpinGunPattern(Trans(), currentRotation * engine::Time::deltaTime());
}

void GunPattern::Aiming() {
  time += engine::Time::deltaTime();
  if (time < _fields.aimingTime) return;
  currentState = PatternState::SHOOTING;
  // The first salvo needs its own draw, as the one in Shot comes only after a salvo's wait is
  // over.
  if (_fields.isRandomDelay)
    _fields.shotTimeDelay = engine::Random::Range(_fields.minDelay, _fields.maxDelay);
  time = 0.0f;
  _shotsCount = 0;
}

void GunPattern::FireSalvo() {
  const Fields& muzzles = Muzzles();
  for (size_t i = 0; i < muzzles.shotPoints.size(); ++i) {
    const engine::GameObject* point = muzzles.shotPoints[i].Get();
    if (!point) continue;
    // Flashes pair with muzzles by index; a shorter list or an absent flash leaves the muzzle
    // firing without one.
    if (i < muzzles.shotParticle.size()) {
      if (EffectObj* flash = muzzles.shotParticle[i].Get()) flash->Play();
    }
    glm::vec3 d = point->transform().forward();
    for (int k = 0; k < _fields.shotcCountFromOnePoint; ++k) {
      float angle = 0.0f;
      if (_fields.isHaveRandomSpread) {
        angle = engine::Random::Range(_fields.spreadV.x, _fields.spreadV.y);
      } else if (_fields.isHaveSpread && static_cast<size_t>(k) < _fields.spreadsList.size()) {
        // Left values of -10, 10 and 10 give turns of -10, 0 and 10 from the muzzle's forward. A
        // bullet past the end of the list keeps angle 0 and follows the one before it.
        angle = _fields.spreadsList[static_cast<size_t>(k)].leftValue;
      }
      // The turns add up: bullet k turns from the direction of bullet k - 1.
      if (_fields.isHaveSpread) d = Vector3Extension::Rotation(d, angle);
      // Replaces the content speed with a fresh factor around 1 for each bullet: a multiplier of
      // 0.2 gives 0.8 to 1.2, which is 8 to 12 units per second.
      if (_fields.isHaveRandomSpeed) {
        _currentSpeed =
            engine::Random::Range(1.0f - _fields.speedMultiplier, 1.0f + _fields.speedMultiplier);
      }
      if (_fields.isRocketTower) {
        FireRocket(point->transform(), k);
        continue;
      }
      const PoolTag pool = _fields.isGatling ? PoolTag::GatlingBullet : PoolTag::EnemyBullet;
      if (Bullet* shell = Bullet::Fire(pool, point->transform().position(), AbilityType::None,
                                       {d.x, 0.0f, d.z},
                                       static_cast<double>(_power * _fields.powerMultiplier),
                                       1.0f, BASE_SPEED * _currentSpeed)) {
        shell->SetSource(DamageSource::BossShell);
      }
      d.y = 0.0f;
    }
  }
  if (_fields.isMultipleShots) {
    time = 0.0f;
    ++currentMultipleShotsCount;
    if (_fields.isHaveDelays && currentMultipleShotsCount >= _fields.multipleShotsCount) {
      // With 3 salvoes per pack and `shotsCountDelay` 2, the first two packs raise the counter to
      // 1 and 2, and the third finds it equal and completes the volley. Between packs the gun
      // waits and aims again, so `aimingTime` adds to `packsDelay`.
      if (delayedShotsCount == _fields.shotsCountDelay) {
        RaiseShot();
        delayedShotsCount = 0;
        waitingTime = _fields.startWaitingTime;
      } else {
        ++delayedShotsCount;
        waitingTime = _fields.packsDelay;
      }
      currentMultipleShotsCount = 0;
      time = 0.0f;
      currentState = PatternState::WAITING;
      return;
    }
    // Salvoes are still due: the state stays at shooting and the clock just zeroed times the next
    // gap.
    if (currentMultipleShotsCount < _fields.multipleShotsCount) return;
  }
  currentState = PatternState::WAITING;
  currentMultipleShotsCount = 0;
  ++_shotsCount;
  // Comes last, so a gun that reacts by switching or resetting patterns finds the cycle already
  // back at waiting and nothing here overwrites its changes.
  RaiseShot();
}

void GunPattern::FireRocket(const engine::Transform& point, int k) {
  const engine::GameObject* target = _target.Get();
  if (!target) return;
  const glm::vec3 player = target->transform().position();
  float x = player.x;
  // Entry k gives a range of x on the field, not an offset from the player: (-4, 0) and (0, 4) put
  // one rocket on each side of x = 0 wherever the player stands.
  if (_fields.isHaveSpread && static_cast<size_t>(k) < _fields.spreadsList.size()) {
    const Spread& range = _fields.spreadsList[static_cast<size_t>(k)];
    x = engine::Random::Range(range.leftValue, range.rightValue);
  }
  RocketTest::Launch(_fields.isMini, point.position(), {x, MARKER_HEIGHT, player.z + ROCKET_LEAD},
                     GUIDE_HEIGHT, _power * _fields.powerMultiplier);
}

}  // namespace game
