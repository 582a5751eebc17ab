#include "game/combat/MadeInAdvance.h"

#include "engine/World.h"

namespace game {

void MadeInAdvance::Keep(engine::World& world, uint64_t made) {
  _alive.clear();
  world.ObjectsMadeSince(made, _alive);
  _made.assign(_alive.begin(), _alive.end());
  world.Withdraw(_alive);
}

void MadeInAdvance::Withdraw(engine::World& world) {
  world.Withdraw(Alive());
}

void MadeInAdvance::Renew(engine::World& world) {
  world.Renew(Alive());
}

const std::vector<engine::GameObject*>& MadeInAdvance::Alive() {
  _alive.clear();
  for (const engine::Ref<engine::GameObject>& made : _made) {
    if (engine::GameObject* object = made.Get()) _alive.push_back(object);
  }
  return _alive;
}

}  // namespace game
