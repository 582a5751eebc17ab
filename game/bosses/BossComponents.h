#pragma once
// Layer 5 of the game, bosses (on battlefield): boss bodies, guns, patterns and rockets, their
// figures, and the level progression that counts them. Registers the components of this layer.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterBossComponents(engine::ComponentRegistry& registry);

}  // namespace game
