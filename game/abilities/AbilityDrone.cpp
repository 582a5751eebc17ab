/*
 * Runs the escort drones from a cached power and rate, worked out at each level change and again
 * when the tank's shooting characteristics report a change. An unpaused frame of play checks the
 * volley clock, fires from the active drones when it is due, then eases them towards their slots.
 * Below level 0 the drones are hidden and the frame work stops.
 */
#include "game/abilities/AbilityDrone.h"

#include "engine/SmoothDamp.h"
#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "game/abilities/GunVolley.h"
#include "game/combat/PlayerCharacteristic.h"

namespace game {

void AbilityDrone::LoadFields(engine::FieldReader& reader) {
  Ability::LoadFields(reader);
  reader.Read(_fields);
}

void AbilityDrone::Start() {
  // Only the value objects of this moment: the characteristics replace them at the return to the
  // menu, after which the drones follow them at their own level changes alone.
  PlayerCharacteristic* characteristic = PlayerCharacteristic::GetInstance();
  _onPower = characteristic->ShootingPower()->ChangeSettingE.Subscribe([this](ParameterImproved& p) {
    // The guard is needed because level -1, cast to size_t, would index far past the table. A
    // current value of 10 gives 5 at level 0 and 25 at level 3.
    if (Level() >= 0) currentPower = p.ValueCurrent() * powerInLevel[LevelIndex()];
  });
  _onSpeed = characteristic->ShootingSpeed()->ChangeSettingE.Subscribe([this](ParameterImproved& p) {
    if (Level() >= 0) currentSpeed = p.ValueCurrent() * speedInLevel[LevelIndex()];
  });
}

void AbilityDrone::OnDestroy() {
  _onPower.Reset();
  _onSpeed.Reset();
  Ability::OnDestroy();
}

void AbilityDrone::LevelChange() {
  if (Level() < 0) {
    currentDronesCount = 0;
    for (const engine::Ref<DroneMovement>& ref : _fields.drones) {
      if (DroneMovement* drone = ref.Get()) drone->SetActive(false);
    }
    return;
  }
  const size_t level = LevelIndex();
  currentPower = PlayerCharacteristic::CurrentShootingPower() * powerInLevel[level];
  currentSpeed = PlayerCharacteristic::CurrentShootingSpeed() * speedInLevel[level];
  // Restarting the clock makes the next volley wait one full interval after a level change.
  _lastTimeShoot = engine::Time::timeAsDouble();
  currentShotsCount = shotsCountInLevel[level];
  currentDronesCount = _countDronesInLevel[level];
  for (size_t i = 0; i < _fields.drones.size(); ++i) {
    if (DroneMovement* drone = _fields.drones[i].Get()) {
      drone->SetActive(static_cast<int>(i) < currentDronesCount);
    }
  }
}

void AbilityDrone::Update() {
  if (IsPause()) {
    // Moving the mark along with game time keeps the elapsed part of the interval, so a pause does
    // not bring the next volley closer.
    _lastTimeShoot += engine::Time::deltaTime();
    return;
  }
  if (CurrentStatus() != GameStatus::Status::Play || Level() < 0) return;
  const double now = engine::Time::timeAsDouble();
  // currentSpeed is in volleys per second: a tank rate of 2 doubles to 4, so a volley is due after
  // 0.25 s.
  if ((now - _lastTimeShoot) * currentSpeed >= 1.0) {
    Shoot();
    _lastTimeShoot = now;
  }
  Follow();
}

void AbilityDrone::Shoot() {
  if (FeedbackPlayer* feedback = _fields.sound.Get()) feedback->PlayFeedbacks(transform().position());
  const size_t level = LevelIndex();
  for (const engine::Ref<DroneMovement>& ref : _fields.drones) {
    const DroneMovement* drone = ref.Get();
    if (!drone || !drone->isActive()) continue;
    // The shell count decides how much of the angle row matters: at level 1 the three shells take
    // 0, 15 and -15, and the last two entries are padding.
    GunVolley::FireFan(PoolTag::DroneBullet, drone->ShotPoint(), AbilityType::Drone, Angle[level],
                       currentShotsCount, 1.0f, currentPower, scaleInLevel[level]);
  }
}

void AbilityDrone::Follow() {
  const float dt = engine::Time::deltaTime();
  for (size_t i = 0; i < _fields.drones.size() && i < _fields.dronePositions.size(); ++i) {
    DroneMovement* drone = _fields.drones[i].Get();
    const engine::GameObject* slot = _fields.dronePositions[i].Get();
    if (!drone || !drone->isActive() || !slot) continue;
    drone->transform().SetPosition(engine::SmoothDamp(drone->transform().position(),
                                              slot->transform().position(), velocity,
                                              _fields.droneSpeed, dt));
  }
}

}  // namespace game
