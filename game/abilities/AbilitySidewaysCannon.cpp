#include "game/abilities/AbilitySidewaysCannon.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "game/combat/Bullet.h"
#include "game/frame/Vector3Extension.h"

namespace game {
namespace {

constexpr glm::vec3 FORWARD{0.0f, 0.0f, 1.0f};

}  // namespace

void AbilitySidewaysCannon::LoadFields(engine::FieldReader& reader) {
  Ability::LoadFields(reader);
  reader.Read(_fields);
}

void AbilitySidewaysCannon::Update() {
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
  _lastTimeShoot = engine::Time::timeAsDouble();
}

void AbilitySidewaysCannon::Shoot(float ratio) {
  const auto level = static_cast<size_t>(Level());
  const int count = _countBallInLevel[level];
  const double power =
      ShotPower(_powerInLevel[level]) * CANNON_POWER_SHARE * static_cast<double>(ratio);
  const std::array<float, 5>& angles = _anglesInLevel[level];
  for (const engine::Ref<engine::GameObject>& cannon : _fields._cannons) {
    const engine::GameObject* object = cannon.Get();
    if (!object) continue;
    for (int i = 0; i < count; ++i) {
      const float angle = angles[std::min(static_cast<size_t>(i), angles.size() - 1)];
      Bullet::Fire(PoolTag::Bullet, object->transform().position(), AbilityType::SidewaysCannon,
                   Vector3Extension::Rotation(FORWARD, angle), power, _scaleInLevel[level],
                   Bullet::GUN_SPEED);
    }
  }
}

}  // namespace game
