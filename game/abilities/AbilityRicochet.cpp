/*
 * Gives each shell passed to Modify a ricochet handler armed with the bounce count for the current
 * level.
 */
#include "game/abilities/AbilityRicochet.h"

#include "engine/content/Fields.h"

#include <algorithm>

#include "game/abilities/CollisionBallRicochet.h"

namespace game {

void AbilityRicochet::LoadFields(engine::FieldReader& reader) {
  Ability::LoadFields(reader);
  reader.Read(_fields);
  if (_fields._countRecochetInLevel.empty()) {
    reader.context().Fail("_countRecochetInLevel", "needs at least one entry");
  }
}

void AbilityRicochet::Modify(Bullet& bullet) {
  const std::vector<int>& counts = _fields._countRecochetInLevel;
  // Levels past the list use its last entry: with 3 entries, level 5 reads index 2. LoadFields
  // reports an empty list.
  const size_t level = std::min(static_cast<size_t>(Level()), counts.size() - 1);
  auto& ricochet = HandlerOn<CollisionBallRicochet>(bullet);
  ricochet.Arm(counts[level]);
  bullet.AddCollisionHandler(&ricochet);
  bullet.ActivateRicochet();
}

}  // namespace game
