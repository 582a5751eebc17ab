/*
 * Drives the fight of a boss with one main gun and two secondary ones. Initialization dresses the
 * body and starts the base class's descent; OnLanded then readies the guns and opens the first
 * secondary turn. From there control passes between two sides: pattern switches reported by the
 * pacing guns, and AttackPhase, which the base Update calls in each played frame. They share the
 * attack state, the switch counter and the rest timer.
 */
#include "game/bosses/Boss.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/content/Fields.h"
#include "game/bosses/BossGunsManager.h"
#include "game/frame/ColorsData.h"

namespace game {

void Boss::LoadFields(engine::FieldReader& reader) {
  BossBase::LoadFields(reader);
  reader.Read(_fields);
  smoothTime = _fields.smoothTime;
}

void Boss::Awake() {
  BossBase::Awake();
  poolTag = PoolTag::Boss;
  engine::GameObject* live = bossFields()._blockLive.Get();
  _rack.Build(_fields.secondaryGunPrefabs, live ? &live->transform() : nullptr);
  for (const engine::Ref<BossGunBase>& held : bossFields().bossGuns) {
    BossGunBase* gun = held.Get();
    if (!gun) continue;
    // The handler compares its own gun with the pacing one when the event fires, so a new life
    // with another gun needs no new subscription.
    _onGunSwitch.push_back(gun->OnSwitchPattern.Subscribe([this, gun] {
      if (_pacingMain.Get() == gun) OnBigGunPatternSwitch();
    }));
  }
  // Listening to the left side alone makes the pair's simultaneous turn count once, not twice.
  _rack.ForEach(SecondaryGunRack::Side::LEFT, [this](BossGunBase& gun) {
    _onGunSwitch.push_back(gun.OnSwitchPattern.Subscribe([this, &gun] {
      if (_pacingSecondary.Get() == &gun) OnMiniGunPatternSwitch();
    }));
  });
  _onThisCrash = OnThisCrashEvent.Subscribe([this](BossBase&) { BaseOnThisCrashEvent(); });
}

void Boss::Initialization(double hp, ColorBlockType type, game::TankType variant,
                          float /*offset*/) {
  startMoving = false;
  _colorType = type;
  BaseInitialization(variant);
  ShowAlive(hp, ColorsData::GetBossMaterial(colorType));
  if (engine::GameObject* live = bossFields()._blockLive.Get()) {
    // Half a turn about the vertical makes the body face back down the field, towards the player.
    live->transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(0.0f, 180.0f, 0.0f))));
  }
  TakeGun(false);
  // The gun is coloured now, but its Initialization waits for the landing.
  if (BossGunBase* gun = currentGun.Get()) {
    gun->ColorGun(colorType);
    _pacingMain = currentGun;
  }
  startSmoothTime = smoothTime;
  // Doubling slows the descent: 0.5 becomes 1.0 until OnLanded sets the fight's value.
  smoothTime = 2.0f * smoothTime;
  _currentNShots = 0;
  currentX = 0.0f;
  // cycleCount and the attack state carry over from the body's previous life.
  StartDescent();
}

void Boss::OnLanded() {
  smoothTime = FIGHT_SMOOTH_TIME;
  // All guns must be initialised before StartAttack, which pauses the main gun and resumes the
  // pair.
  if (BossGunBase* gun = currentGun.Get()) gun->Initialization(colorType);
  SetUpSecondaryGuns();
  StartAttack();
}

void Boss::StartAttack() {
  if (BossGunBase* gun = currentGun.Get()) gun->PauseAttack();
  ForBothSecondaries(&BossGunBase::ResumeAttack);
  startMoving = true;
  _attackState = State::MINIGUNSATTACK;
}

BossGunBase* Boss::MountSecondary(GunType type, SecondaryGunRack::Side side,
                                  const engine::GameObject* mount) {
  BossGunBase* gun = _rack.Mount(type, side, mount);
  if (!gun) {
    engine::Debug::LogError("Boss \"" + gameObject().name() +
                            "\" has no secondary gun template of the kind dealt!");
  }
  return gun;
}

void Boss::SetUpSecondaryGuns() {
  // The pair of the previous life goes; each landing mounts a pair as new.
  _pacingSecondary = nullptr;
  if (BossGunBase* old = _leftSecondary.Get()) SecondaryGunRack::Retire(*old);
  if (BossGunBase* old = _rightSecondary.Get()) SecondaryGunRack::Retire(*old);
  const GunType type = BossGunsManager::Instance()->secondaryGunType();
  _leftSecondary = engine::Ref<BossGunBase>(
      MountSecondary(type, SecondaryGunRack::Side::LEFT, _fields.leftSecondaryPoint.Get()));
  _rightSecondary = engine::Ref<BossGunBase>(
      MountSecondary(type, SecondaryGunRack::Side::RIGHT, _fields.rightSecondaryPoint.Get()));
  for (BossGunBase* gun : {_leftSecondary.Get(), _rightSecondary.Get()}) {
    if (!gun) continue;
    // The paint follows the body's colour, while the pair is initialised as BLUE whatever that
    // colour is. Both stay paused until StartAttack.
    gun->ColorGun(colorType);
    gun->Initialization(MiniBossColorType::BLUE);
    gun->PauseAttack();
  }
  _pacingSecondary = _leftSecondary;
}

void Boss::ForBothSecondaries(void (BossGunBase::*action)()) {
  if (BossGunBase* left = _leftSecondary.Get()) (left->*action)();
  if (BossGunBase* right = _rightSecondary.Get()) (right->*action)();
}

void Boss::AttackPhase() {
  if (_attackState == State::NONATTACK) {
    // The rest is counted in played frames, because the base Update does not come here in a pause.
    currentX += engine::Time::deltaTime();
    if (currentX < _fields.xSeconds) return;
    currentX = 0.0f;
    _attackState = State::MINIGUNSATTACK;
    // Takes the base distance afresh instead of dividing the rest factor out, which ends the
    // retreat without rounding drift.
    targetPlayerOffset = BaseBossOffset();
    ForBothSecondaries(&BossGunBase::ResumeAttack);
  } else if (_attackState == State::ATTACK && _currentNShots == _fields.nShotsCount) {
    // The paused main gun switches no more: nothing more happens until the left secondary
    // gun's next switch.
    _currentNShots = 0;
    // The state stays ATTACK during this secondary turn; the cleared counter keeps this branch
    // from running again in the next frame.
    ForBothSecondaries(&BossGunBase::ResumeAttack);
    if (BossGunBase* gun = currentGun.Get()) gun->PauseAttack();
  }
}

void Boss::OnBigGunPatternSwitch() {
  // Switches outside a main-gun turn do not count towards its length.
  if (_attackState == State::ATTACK) ++_currentNShots;
}

void Boss::OnMiniGunPatternSwitch() {
  engine::Debug::Log("Mini Gun shot");
  ++_cycleCount;
  BossGunBase* gun = currentGun.Get();
  // The first and second switches hand over to the main gun, and the third starts the rest, so a
  // cycle holds three secondary turns and two main ones.
  if (_cycleCount == SECONDARY_TURNS_PER_CYCLE) {
    _cycleCount = 0;
    ForBothSecondaries(&BossGunBase::PauseAttack);
    if (gun) gun->PauseAttack();
    _currentNShots = 0;
    // A base distance of 20 becomes 23 for the rest.
    targetPlayerOffset *= REST_DISTANCE;
    _attackState = State::NONATTACK;
    return;
  }
  if (gun) gun->ResumeAttack();
  ForBothSecondaries(&BossGunBase::PauseAttack);
  _attackState = State::ATTACK;
}

void Boss::Dead() {
  startMoving = false;
  // The crash event raised in here clears the pacing guns, so a switch from a secondary gun during
  // the Deactivate below is ignored.
  BossBase::Dead();
  engine::Debug::Log("Deactivate");
  ForBothSecondaries(&BossGunBase::Deactivate);
}

void Boss::BaseOnThisCrashEvent() {
  _pacingMain = nullptr;
  _pacingSecondary = nullptr;
}

}  // namespace game
