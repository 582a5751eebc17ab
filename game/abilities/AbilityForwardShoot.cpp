/*
 * Fires the main gun's volleys straight ahead, with shell count, scale and power taken from the
 * level tables. Update asks NextVolley whether a shot is due and calls Shoot if so. StartGame and
 * reaching level 0 both restart the shot clock.
 */
#include "game/abilities/AbilityForwardShoot.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "game/combat/Bullet.h"

namespace game {

void AbilityForwardShoot::LoadFields(engine::FieldReader& reader) {
  Ability::LoadFields(reader);
  reader.Read(_fields);
}

void AbilityForwardShoot::Awake() {
  Ability::Awake();
  // This only logs; Shoot checks each muzzle itself, so a missing one loses its own shell while
  // the others still fire.
  if (_fields._ballPositions.size() < 3) {
    engine::Debug::LogError("AbilityForwardShoot on \"" + gameObject().name() +
                            "\" needs three muzzles in _ballPositions, has " +
                            std::to_string(_fields._ballPositions.size()));
  }
}

void AbilityForwardShoot::Update() {
  if (NextVolley(_lastTimeShoot, MIN_INTERVAL, 1.0f) > 0.0f) Shoot();
}

void AbilityForwardShoot::StartGame() {
  _lastTimeShoot = engine::Time::timeAsDouble();
}

void AbilityForwardShoot::LevelChange() {
  // Later level-ups leave the clock alone, so the firing rhythm carries on unbroken.
  if (Level() == 0) _lastTimeShoot = engine::Time::timeAsDouble();
}

void AbilityForwardShoot::Shoot() {
  if (engine::ParticleBurst* flash = _fields.shotParticles.Get()) flash->Play();
  const auto level = static_cast<size_t>(Level());
  const int count = _countBallInLevel[level];
  const double power = ShotPower(_powerInLevel[level]);
  _currentBallPositionIndex = 0;
  if (engine::AudioSource* source = _fields.sound.Get()) source->Play();
  // One shell uses the centre barrel, two the pair, three all of them.
  const int first = count % 2 == 0 ? 1 : 0;
  for (int i = 0; i < count; ++i) {
    const auto muzzle = static_cast<size_t>(_currentBallPositionIndex + first);
    if (muzzle < _fields._ballPositions.size()) {
      if (engine::GameObject* position = _fields._ballPositions[muzzle].Get()) {
        Bullet::Fire(PoolTag::Bullet, position->transform().position(), AbilityType::ForwardShoot,
                     FORWARD, power, _scaleInLevel[level], Bullet::GUN_SPEED);
      }
    }
    _currentBallPositionIndex = (_currentBallPositionIndex + 1) % count;
  }
}

}  // namespace game
