#include "game/bosses/Boss.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/content/Fields.h"
#include "game/bosses/BossGunsManager.h"
#include "game/ui/ColorsData.h"

namespace game {

void Boss::LoadFields(engine::FieldReader& reader) {
  BossBase::LoadFields(reader);
  reader.Read(_fields);
  smoothTime = _fields.smoothTime;
  _templateTypes.assign(_fields.secondaryGunPrefabs.size(), GunType::NONE);
}

void Boss::Awake() {
  BossBase::Awake();
  poolTag = PoolTag::Boss;
}

void Boss::Initialization(double hp, ColorBlockType type, game::TankType variant,
                          float /*offset*/) {
  startMoving = false;
  _colorType = type;
  BaseInitialization(variant);
  ShowAlive(hp, ColorsData::GetBossMaterial(colorType));
  if (engine::GameObject* live = bossFields()._blockLive.Get()) {
    live->transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(0.0f, 180.0f, 0.0f))));
  }
  TakeGun(false);
  if (BossGunBase* gun = currentGun.Get()) {
    gun->ColorGun(colorType);
    _onBigGunSwitch = gun->OnSwitchPattern.Subscribe([this] { OnBigGunPatternSwitch(); });
  }
  _onThisCrash = OnThisCrashEvent.Subscribe([this](BossBase&) { BaseOnThisCrashEvent(); });
  startSmoothTime = smoothTime;
  smoothTime = 2.0f * smoothTime;
  _currentNShots = 0;
  currentX = 0.0f;
  // cycleCount and the attack state carry over from the body's previous life.
  StartDescent();
}

void Boss::OnLanded() {
  smoothTime = FIGHT_SMOOTH_TIME;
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

BossGunBase* Boss::CreateSecondary(GunType type, const engine::GameObject* mount) {
  for (size_t i = 0; i < _fields.secondaryGunPrefabs.size(); ++i) {
    if (_templateTypes[i] != GunType::NONE && _templateTypes[i] != type) continue;
    engine::GameObject* copy = engine::Instantiate(_fields.secondaryGunPrefabs[i]);
    BossGunBase* gun = copy ? copy->GetComponent<BossGunBase>() : nullptr;
    if (gun) _templateTypes[i] = gun->gunType();
    if (!gun || gun->gunType() != type) {
      if (copy) engine::Destroy(copy);
      continue;
    }
    if (engine::GameObject* live = bossFields()._blockLive.Get()) {
      copy->transform().SetParent(&live->transform());
    }
    copy->SetActive(true);
    if (mount) {
      copy->transform().SetPosition(mount->transform().position());
      copy->transform().SetLocalRotation(mount->transform().localRotation());
    }
    return gun;
  }
  engine::Debug::LogError("Boss \"" + gameObject().name() +
                          "\" has no secondary gun template of the kind dealt!");
  return nullptr;
}

void Boss::SetUpSecondaryGuns() {
  // The pair of the previous life goes; each landing mounts a new one.
  _onMiniGunSwitch.Reset();
  if (BossGunBase* old = _leftSecondary.Get()) engine::Destroy(&old->gameObject());
  if (BossGunBase* old = _rightSecondary.Get()) engine::Destroy(&old->gameObject());
  const GunType type = BossGunsManager::Instance()->secondaryGunType();
  _leftSecondary =
      engine::Ref<BossGunBase>(CreateSecondary(type, _fields.leftSecondaryPoint.Get()));
  _rightSecondary =
      engine::Ref<BossGunBase>(CreateSecondary(type, _fields.rightSecondaryPoint.Get()));
  for (BossGunBase* gun : {_leftSecondary.Get(), _rightSecondary.Get()}) {
    if (!gun) continue;
    gun->ColorGun(colorType);
    gun->Initialization(MiniBossColorType::BLUE);
    gun->PauseAttack();
  }
  if (BossGunBase* left = _leftSecondary.Get()) {
    _onMiniGunSwitch = left->OnSwitchPattern.Subscribe([this] { OnMiniGunPatternSwitch(); });
  }
}

void Boss::ForBothSecondaries(void (BossGunBase::*action)()) {
  if (BossGunBase* left = _leftSecondary.Get()) (left->*action)();
  if (BossGunBase* right = _rightSecondary.Get()) (right->*action)();
}

void Boss::AttackPhase() {
  if (_attackState == State::NONATTACK) {
    currentX += engine::Time::deltaTime();
    if (currentX < _fields.xSeconds) return;
    currentX = 0.0f;
    _attackState = State::MINIGUNSATTACK;
    targetPlayerOffset = BaseBossOffset();
    ForBothSecondaries(&BossGunBase::ResumeAttack);
  } else if (_attackState == State::ATTACK && _currentNShots == _fields.nShotsCount) {
    // The paused main gun switches no more: nothing more happens until the left secondary
    // gun's next switch.
    _currentNShots = 0;
    ForBothSecondaries(&BossGunBase::ResumeAttack);
    if (BossGunBase* gun = currentGun.Get()) gun->PauseAttack();
  }
}

void Boss::OnBigGunPatternSwitch() {
  if (_attackState == State::ATTACK) ++_currentNShots;
}

void Boss::OnMiniGunPatternSwitch() {
  engine::Debug::Log("Mini Gun shot");
  ++_cycleCount;
  BossGunBase* gun = currentGun.Get();
  if (_cycleCount == SECONDARY_TURNS_PER_CYCLE) {
    _cycleCount = 0;
    ForBothSecondaries(&BossGunBase::PauseAttack);
    if (gun) gun->PauseAttack();
    _currentNShots = 0;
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
  BossBase::Dead();
  engine::Debug::Log("Deactivate");
  ForBothSecondaries(&BossGunBase::Deactivate);
}

void Boss::BaseOnThisCrashEvent() {
  _onBigGunSwitch.Reset();
  _onThisCrash.Reset();
  _onMiniGunSwitch.Reset();
}

}  // namespace game
