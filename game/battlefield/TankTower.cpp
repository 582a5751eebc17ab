/*
 * Aims and fires an enemy tank's gun. Initialization fixes the target, power and first-shot time,
 * and Update then turns the turret, checks the interval and hands a shell to Bullet::Fire.
 * ResetAsMade drops the block reference, after which Update returns at once.
 */
#include "game/battlefield/TankTower.h"

#include "engine/Transform.h"
#include "engine/content/Fields.h"
#include "game/battlefield/Block.h"
#include "game/battlefield/GameTimer.h"
#include "game/combat/Bullet.h"
#include "game/combat/PlayerCharacteristic.h"
#include "game/frame/ProjectContext.h"
#include "game/frame/Vector3Extension.h"

namespace game {

void TankTower::Initialization(Block& block, AttackType attackType) {
  _main = engine::Ref<Block>(&block);
  _attackType = attackType;
  PlayerCharacteristic* player = PlayerCharacteristic::GetInstance();
  otherObject = engine::Ref<engine::GameObject>(player ? &player->gameObject() : nullptr);
  // Read once here, so a later change of the base power does not reach this tank's shells.
  _power = player ? player->BaseEnemyPower() : 0.0;
  // A time in the future makes the elapsed time start negative: with a delay of 2 s and 2 shots
  // per second, the first shot comes 2.5 s after the set-up.
  _lastTimeShoot = GameTimer::TimePlay() + _fields._delayFirstShot;
  Face(glm::vec3(0.0f, 0.0f, -1.0f));
}

void TankTower::ResetAsMade() {
  _main = nullptr;
  otherObject = nullptr;
  _attackType = AttackType::None;
  _power = 0.0;
  _lastTimeShoot = 0.0f;
}

void TankTower::Update() {
  Block* block = _main.Get();
  if (!block || _attackType == AttackType::None || !block->isLife() ||
      !ProjectContext::IsPlaying()) {
    return;
  }
  const engine::GameObject* target = otherObject.Get();
  const bool atPlayer = _attackType == AttackType::TargetPlayer;
  if (atPlayer && !target) return;
  // A Back turret keeps the aim down the field it took at its set-up.
  const glm::vec3 targetPosition = atPlayer ? target->transform().position() : glm::vec3(0.0f);
  if (atPlayer) Face(targetPosition - transform().position());

  const float now = GameTimer::TimePlay();
  const float since = now - _lastTimeShoot;
  // Multiplying avoids a division, so a speed of 0 simply holds fire. At 20 shots per second the
  // 0.08 s minimum outweighs the 0.05 s interval.
  if (since < MIN_INTERVAL || since * _fields.shootingSpeed < 1.0f) return;
  const engine::GameObject* muzzle = _fields.shootPoint.Get();
  const glm::vec3 from = muzzle ? muzzle->transform().position() : transform().position();
  glm::vec3 direction = atPlayer ? targetPosition - from : transform().forward();
  // Keeps the shot level when muzzle and target differ in height.
  direction.y = 0.0f;
  Bullet::Fire(PoolTag::EnemyBullet, from, AbilityType::None, direction, _power, 1.0f, SHELL_SPEED);
  // Counting from now means that a long wait yields one shot and not a burst.
  _lastTimeShoot = now;
  if (engine::AudioSource* sound = _fields._sound.Get()) sound->Play();
}

void TankTower::Face(const glm::vec3& direction) {
  transform().SetRotation(Vector3Extension::LookRotationFlat(direction));
}

void TankTower::LoadFields(engine::FieldReader& reader) {
  reader.Read(_fields);
}

}  // namespace game
