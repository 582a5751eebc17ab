/*
 * Gathers a copy's objects and puts the active ones to sleep, then renews the survivors and wakes
 * the sleepers.
 */
#include "game/combat/MadeInAdvance.h"

#include "engine/World.h"

namespace game {

void MadeInAdvance::Keep(const engine::World& world, uint64_t made) {
  _alive.clear();
  world.ObjectsMadeSince(made, _alive);
  _made.assign(_alive.begin(), _alive.end());
  _asleep.clear();
  for (engine::GameObject* object : _alive) {
    if (!object->activeInHierarchy()) continue;
    // Children of a piece deactivated here turn inactive in the hierarchy too, so those met later
    // are skipped and keep their own active flag.
    object->SetActive(false);
    _asleep.emplace_back(object);
  }
}

void MadeInAdvance::Renew(engine::World& world) {
  _alive.clear();
  for (const engine::Ref<engine::GameObject>& made : _made) {
    if (engine::GameObject* object = made.Get()) _alive.push_back(object);
  }
  world.Renew(_alive);
  for (const engine::Ref<engine::GameObject>& asleep : _asleep) {
    if (engine::GameObject* object = asleep.Get()) object->SetActive(true);
  }
  _asleep.clear();
}

}  // namespace game
