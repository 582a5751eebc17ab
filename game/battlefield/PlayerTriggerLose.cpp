/*
 * Solid and trigger contacts both end in Touch, which hurts the tank and then kills the block,
 * while a subscription held from Awake to OnDestroy passes block deaths to the same player.
 */
#include "game/battlefield/PlayerTriggerLose.h"

#include "engine/content/Fields.h"
#include "game/battlefield/Block.h"
#include "game/combat/DamageSource.h"
#include "game/combat/PlayerCharacteristic.h"
#include "game/frame/ProjectContext.h"
#include "game/frame/Tags.h"

namespace game {

void PlayerTriggerLose::Awake() {
  _onBlockDead = Block::OnDeadEvent.Subscribe([this](Block&) {
    if (Player* player = _fields._player.Get()) player->OnBlockDead();
  });
}

void PlayerTriggerLose::OnDestroy() { _onBlockDead.Reset(); }

void PlayerTriggerLose::OnCollisionEnter(const engine::Collision& collision) {
  Touch(collision.gameObject);
}

void PlayerTriggerLose::OnTriggerEnter(engine::Collider& other) {
  Touch(&other.gameObject());
}

void PlayerTriggerLose::Touch(engine::GameObject* other) {
  Player* player = _fields._player.Get();
  if (!other || !player || !other->CompareTag(Tags::BLOCK) ||
      !ProjectContext::IsPlaying() || !player->isLife()) {
    return;
  }
  // The tagged collider may sit on a child of the block, so the component is looked up through the
  // parents.
  Block* block = other->GetComponentInParent<Block>();
  if (!block) return;
  // A colour other than red or orange counts as green: at a base power of 10, red deals 60, orange
  // 50 and the rest 40.
  double factor = GREEEN_FACTOR;
  if (block->GetColor() == ColorBlockType::RED) factor = RED_FACTOR;
  if (block->GetColor() == ColorBlockType::ORANGE) factor = ORANGE_FACTOR;
  {
    const DamageSourceScope source(DamageSource::Block);
    player->TakeDamage(PlayerCharacteristic::GetInstance()->BaseEnemyPower() * factor, false,
                       AbilityType::None);
  }
  block->TakeDamage(block->HP(), false, AbilityType::None);
}

void PlayerTriggerLose::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
