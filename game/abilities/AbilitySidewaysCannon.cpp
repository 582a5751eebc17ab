/*
 * Every frame NextVolley is asked whether a volley is due, and a positive answer is the strength
 * ratio passed on to Shoot. Shoot then fires the level's fan once from each cannon object that
 * resolves.
 */
#include "game/abilities/AbilitySidewaysCannon.h"

#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "game/abilities/GunVolley.h"

namespace game {

void AbilitySidewaysCannon::LoadFields(engine::FieldReader& reader) {
  Ability::LoadFields(reader);
  reader.Read(_fields);
}

void AbilitySidewaysCannon::Update() {
  // Level -1 would convert to a huge index, so the rate lookup falls back to entry 0.
  const auto level = static_cast<size_t>(Level() < 0 ? 0 : Level());
  if (const float ratio = NextVolley(_lastTimeShoot, MIN_INTERVAL, _speedInLevel[level]);
      ratio > 0.0f) {
    Shoot(ratio);
  }
}

// The time out of play before a continue must not count as one long late frame.
void AbilitySidewaysCannon::StartGame() {
  _lastTimeShoot = engine::Time::timeAsDouble();
}

void AbilitySidewaysCannon::LevelChange() {
  for (const engine::Ref<engine::GameObject>& cannon : _fields._cannons) {
    if (engine::GameObject* object = cannon.Get()) object->SetActive(Level() >= 0);
  }
  // The interval starts at the level change, so earlier time does not count as lateness.
  _lastTimeShoot = engine::Time::timeAsDouble();
}

void AbilitySidewaysCannon::Shoot(float ratio) {
  const auto level = static_cast<size_t>(Level());
  const int count = _countBallInLevel[level];
  // A ratio of 1.5 gives 0.5 * 1.5 = 0.75 of what ShotPower returns.
  const double power =
      ShotPower(_powerInLevel[level]) * CANNON_POWER_SHARE * static_cast<double>(ratio);
  for (const engine::Ref<engine::GameObject>& cannon : _fields._cannons) {
    if (const engine::GameObject* object = cannon.Get()) {
      GunVolley::FireFan(PoolTag::Bullet, object->transform().position(),
                         AbilityType::SidewaysCannon, _anglesInLevel[level], count, 1.0f, power,
                         _scaleInLevel[level]);
    }
  }
}

}  // namespace game
