/*
 * Damages the blocks around a shell at the point where it strikes one. Arm sets up a flight by
 * storing the radius, damage share, flash and layer mask, CollitionIsLife filters the hits down to
 * blocks, and Explode plays the flash and deals the damage through a buffer reused between
 * flights.
 */
#include "game/abilities/CollisionBallExplosion.h"

#include "engine/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleBurst.h"
#include "game/battlefield/Block.h"
#include "game/combat/Bullet.h"
#include "game/frame/Tags.h"

namespace game {
namespace {

// The block a collider's object belongs to, as GetComponentInParent finds it. Each object
// remembers its answer, so that the blocks in an explosion's reach cost no type test.
Block* BlockOf(const engine::GameObject& object) {
  // Starts at the object itself, so a collider on a child part resolves to the nearest Block above
  // it.
  for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
    if (Block* block = t->gameObject().CachedComponent<Block>()) return block;
  }
  return nullptr;
}

}  // namespace

void CollisionBallExplosion::Arm(float range, float dmg, engine::ParticleBurst* flash) {
  _range = range;
  _dmg = dmg;
  _flash = flash;
  const int layer = engine::LayerMask::NameToLayer(Layers::BLOCK);
  // An unknown layer comes back negative and cannot be shifted by, so the mask becomes 0, which
  // selects no layer; layer 3 gives 8.
  _mask = layer < 0 ? 0u : 1u << static_cast<uint32_t>(layer);
}

bool CollisionBallExplosion::CollitionIsLife(Bullet& ball, const engine::RaycastHit& hit) {
  if (hit.gameObject && hit.gameObject->CompareTag(Tags::BLOCK)) Explode(ball, *hit.gameObject);
  return false;
}

void CollisionBallExplosion::Explode(const Bullet& ball, const engine::GameObject& hitBlock) {
  const glm::vec3 position = ball.transform().position();
  if (_flash) {
    _flash->transform().SetPosition(position);
    _flash->Play();
  }
  const Block* hitUnit = BlockOf(hitBlock);
  const int count = engine::Physics::OverlapSphere(position, _range, _mask, _hits);
  const double power = ball.Power();
  for (int i = 0; i < count; ++i) {
    engine::Collider* collider = _hits[static_cast<size_t>(i)];
    Block* block = collider ? BlockOf(collider->gameObject()) : nullptr;
    if (!block) continue;
    // With a power of 200 and _dmg 0.5, each neighbour takes 100 and the struck block 20.
    const double share = block == hitUnit ? HIT_BLOCK_SHARE : static_cast<double>(_dmg);
    block->TakeDamage(power * share, false, AbilityType::None);
  }
}

}  // namespace game
