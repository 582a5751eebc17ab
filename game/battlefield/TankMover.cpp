/*
 * Update decides both whether the body is on and whether the tank moves, from the drive type, the
 * block's life and the remaining delay. Contacts do no more than clear the type, and the next
 * Update acts on it.
 */
#include "game/battlefield/TankMover.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/content/Fields.h"
#include "game/battlefield/Block.h"
#include "game/frame/ProjectContext.h"
#include "game/frame/Tags.h"

namespace game {

void TankMover::Initialization(Block& block, MoveType moveType) {
  _main = engine::Ref<Block>(&block);
  _type = moveType;
  _delayMoving = _fields._delayStartMove;
}

void TankMover::Awake() {
  _body = GetComponent<engine::Rigidbody>();
  HoldStill(true);
}

void TankMover::ResetAsMade() {
  HoldStill(true);
  _main = nullptr;
  _type = MoveType::None;
  _delayMoving = 0.0f;
}

void TankMover::Update() {
  Block* block = _main.Get();
  if (!block) return;
  // Comes before the play check, so that a dead or stopped tank's body goes off even during a
  // pause.
  HoldStill(_type == MoveType::None || !block->isLife());
  if (!ProjectContext::IsPlaying() || !block->isLife()) return;
  const float dt = engine::Time::deltaTime();
  // Zero still counts as waiting: a delay of 0 turns negative in the first played frame, and the
  // drive begins in the next.
  if (_delayMoving >= 0.0f) {
    _delayMoving -= dt;
    return;
  }
  if (_type == MoveType::None) return;
  const float direction = _type == MoveType::Forword ? 1.0f : -1.0f;
  // The block's transform is moved, so the whole tank goes along and not just this object.
  engine::Transform& tank = block->transform();
  tank.Translate(tank.forward() * (direction * _fields._forwardMovingSpeed * dt));
}

void TankMover::OnCollisionEnter(const engine::Collision& collision) {
  Touch(collision.gameObject);
}

void TankMover::OnTriggerEnter(engine::Collider& other) {
  Touch(&other.gameObject());
}

void TankMover::Touch(const engine::GameObject* other) {
  if (other && other->CompareTag(Tags::BLOCK)) _type = MoveType::None;
}

void TankMover::HoldStill(bool still) {
  if (_body && _body->enabled() == still) _body->SetEnabled(!still);
}

void TankMover::LoadFields(engine::FieldReader& reader) {
  reader.Read(_fields);
}

}  // namespace game
