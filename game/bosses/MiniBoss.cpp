/*
 * Takes the mini-boss from its descent into a fight that alternates attack and rest.
 * Initialization arms it and starts the descent, and OnLanded then sets the fight's smoothing,
 * readies the gun and opens the attack. From there the pacing gun's pattern switches feed a
 * counter that AttackPhase checks to begin a rest, while a clock ends it.
 */
#include "game/bosses/MiniBoss.h"

#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "game/frame/ColorsData.h"

namespace game {

void MiniBoss::LoadFields(engine::FieldReader& reader) {
  BossBase::LoadFields(reader);
  reader.Read(_fields);
  smoothTime = _fields.smoothTime;
}

void MiniBoss::Awake() {
  BossBase::Awake();
  poolTag = PoolTag::MiniBoss;
  for (const engine::Ref<BossGunBase>& held : bossFields().bossGuns) {
    BossGunBase* gun = held.Get();
    if (!gun) continue;
    _onGunSwitch.push_back(gun->OnSwitchPattern.Subscribe([this, gun] {
      if (_pacingGun.Get() == gun) OnPatternSwitch();
    }));
  }
  _onThisCrash = OnThisCrashEvent.Subscribe([this](BossBase&) { BaseOnThisCrashEvent(); });
}

void MiniBoss::Initialization(double hp, ColorBlockType type, game::TankType variant,
                              float /*offset*/) {
  startMoving = false;
  _colorType = type;
  BaseInitialization(variant);
  ShowAlive(hp, ColorsData::GetMiniBossMaterial(colorType));
  TakeGun(true);
  // Every initialization doubles the smoothing time: the descent is slower than the fight.
  startSmoothTime = smoothTime;
  // From a smoothing time of 0.5 the descent runs at 1.0, until ChangeSpeed sets the fight's value
  // on landing.
  smoothTime = 2.0f * smoothTime;
  if (BossGunBase* gun = currentGun.Get()) {
    _pacingGun = currentGun;
    gun->ColorGun(colorType);
  }
  _currentShotsN = 0.0f;
  currentM = 0.0f;
  StartDescent();
}

void MiniBoss::OnLanded() {
  ChangeSpeed();
  InitGun();
  StartAttack();
}

void MiniBoss::StartAttack() {
  startMoving = true;
  _attackState = State::ATTACK;
}

void MiniBoss::OnPatternSwitch() {
  // Switches during a rest do not count, so the next attack turn gets its full number.
  if (_attackState == State::ATTACK) _currentShotsN += 1.0f;
}

void MiniBoss::AttackPhase() {
  BossGunBase* gun = currentGun.Get();
  if (_attackState == State::NONATTACK) {
    currentM += engine::Time::deltaTime();
    if (currentM < _fields.mSeconds) return;
    currentM = 0.0f;
    _attackState = State::ATTACK;
    if (gun) gun->ResumeAttack();
    targetPlayerOffset = BaseBossOffset();
  } else if (_attackState == State::ATTACK &&
             _currentShotsN == static_cast<float>(_fields.nShots)) {
    _currentShotsN = 0.0f;
    _attackState = State::NONATTACK;
    if (gun) gun->PauseAttack();
    // The end of the rest takes a new base offset instead of dividing this one, so the factor does
    // not build up from rest to rest.
    targetPlayerOffset *= REST_DISTANCE;
  }
}

// With no pacing gun the switch handlers ignore every gun until the next Initialization picks one.
void MiniBoss::BaseOnThisCrashEvent() {
  _pacingGun = nullptr;
}

void MiniBoss::OnDisable() {
  BaseOnThisCrashEvent();
  BossBase::OnDisable();
}

}  // namespace game
