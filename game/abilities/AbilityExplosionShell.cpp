/*
 * Equips each shell passed to Modify with an explosion handler, whose radius and damage share come
 * from per-level lists.
 */
#include "game/abilities/AbilityExplosionShell.h"

#include "engine/content/Fields.h"

#include <algorithm>

#include "game/abilities/CollisionBallExplosion.h"

namespace game {
namespace {

// The entry of a per-level list for `level`, the last one past its end.
float AtLevel(const std::vector<float>& values, int level) {
  // A level past the end uses the last entry: level 3 with one entry gives min(3, 0) = 0. On an
  // empty list size() - 1 would wrap round, which is why LoadFields reports one.
  return values[std::min(static_cast<size_t>(std::max(level, 0)), values.size() - 1)];
}

}  // namespace

void AbilityExplosionShell::LoadFields(engine::FieldReader& reader) {
  Ability::LoadFields(reader);
  reader.Read(_fields);
  if (_fields._range.empty()) reader.context().Fail("_range", "needs at least one entry");
  if (_fields._dmg.empty()) reader.context().Fail("_dmg", "needs at least one entry");
}

void AbilityExplosionShell::Modify(Bullet& bullet) {
  auto& explosion = HandlerOn<CollisionBallExplosion>(bullet);
  explosion.Arm(AtLevel(_fields._range, Level()), AtLevel(_fields._dmg, Level()),
                _fields._explosionEffect.Get());
  bullet.AddCollisionHandler(&explosion);
}

}  // namespace game
