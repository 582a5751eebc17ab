/*
 * Times the laser's volleys and fires each as a fan of pooled beams, with rate, power, speed,
 * scale and angles read from the tables by level.
 */
#include "game/abilities/AbilityLaser.h"

#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "game/abilities/GunVolley.h"
#include "game/abilities/LaserBullet.h"
#include "game/combat/PlayerCharacteristic.h"
#include "game/combat/PoolManager.h"

namespace game {

void AbilityLaser::LoadFields(engine::FieldReader& reader) {
  Ability::LoadFields(reader);
  reader.Read(_fields);
}

void AbilityLaser::Update() {
  // Level -1 is read as 0 so that the table lookup stays in range while the perk is not held.
  const auto level = static_cast<size_t>(Level() < 0 ? 0 : Level());
  if (NextVolley(_lastTimeShoot, MIN_INTERVAL, _speedInLevel[level]) > 0.0f) Shoot();
}

void AbilityLaser::LevelChange() {
  // A fresh laser fires on the next frame, once the minimum interval allows.
  if (Level() == 0) {
    // With a tank rate of 2 the interval is 1 / (2 * 0.14), about 3.57 s, so the last shot is
    // dated that far back and a full interval has already passed.
    _lastTimeShoot = engine::Time::timeAsDouble() -
                     1.0 / (PlayerCharacteristic::CurrentShootingSpeed() *
                            static_cast<double>(_speedInLevel[0]));
  }
}

void AbilityLaser::Shoot() {
  const engine::GameObject* muzzle = _fields._position.Get();
  if (!muzzle) return;
  const auto level = static_cast<size_t>(Level());
  const double power = ShotPower(_powerInLevel[level]);
  for (int i = 0; i < _countInLevel[level]; ++i) {
    auto* beam = dynamic_cast<LaserBullet*>(PoolManager::TakeFromPool(PoolTag::LaserBullet));
    // When the pool yields no beam, the rest of the fan is dropped.
    if (!beam) return;
    beam->transform().SetPosition(muzzle->transform().position());
    beam->Shot(GunVolley::FanDirection(_anglesInLevel[level], i), power, _scaleInLevel[level],
               laserSpeedInLevel[level]);
    if (FeedbackPlayer* feedback = _fields.onShotFeebacks.Get()) {
      feedback->PlayFeedbacks(muzzle->transform().position());
    }
  }
}

}  // namespace game
