#include "game/abilities/AbilityAngelShoot.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "game/abilities/GunVolley.h"

namespace game {

void AbilityAngelShoot::LoadFields(engine::FieldReader& reader) {
  Ability::LoadFields(reader);
  reader.Read(_fields);
}

void AbilityAngelShoot::Awake() {
  Ability::Awake();
  if (_fields._ballPositions.size() < 2) {
    engine::Debug::LogError("AbilityAngelShoot on \"" + gameObject().name() +
                            "\" needs two muzzles in _ballPositions, has " +
                            std::to_string(_fields._ballPositions.size()));
  }
}

void AbilityAngelShoot::Update() {
  if (NextVolley(_lastTimeShoot, MIN_INTERVAL, 1.0f) > 0.0f) Shoot();
}

void AbilityAngelShoot::StartGame() {
  _lastTimeShoot = engine::Time::timeAsDouble();
}

void AbilityAngelShoot::LevelChange() {
  // From now on the side shots come with the main gun's volleys: both use the same interval.
  if (const AbilityForwardShoot* mainGun = _fields._baseShoot.Get()) {
    _lastTimeShoot = mainGun->GetListTimeShoot();
  }
}

void AbilityAngelShoot::Shoot() {
  const auto level = static_cast<size_t>(Level());
  const int count = _countBallInLevel[level];
  const double power = ShotPower(_powerInLevel[level]);
  if (engine::AudioSource* source = _fields.sound.Get()) source->Play();
  // The left muzzle turns its shells towards -x (positive angles), the right one towards +x.
  for (size_t side = 0; side < 2 && side < _fields._ballPositions.size(); ++side) {
    const engine::GameObject* muzzle = _fields._ballPositions[side].Get();
    if (!muzzle) continue;
    GunVolley::FireFan(PoolTag::Bullet, muzzle->transform().position(), AbilityType::SidewaysShot,
                       Angle[level], count, side == 0 ? 1.0f : -1.0f, power,
                       _scaleInLevel[level]);
  }
}

}  // namespace game
