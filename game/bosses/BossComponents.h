#pragma once
// Registers the components of the bosses: their bodies, guns, patterns and rockets, their
// figures, and the level progression that counts them.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterBossComponents(engine::ComponentRegistry& registry);

}  // namespace game
