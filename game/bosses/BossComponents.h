#pragma once
// Registers the components of the bosses, the level progression and their HUD pieces.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterBossComponents(engine::ComponentRegistry& registry);

}  // namespace game
