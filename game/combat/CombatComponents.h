#pragma once
// Registers the components of combat: shells, pools and effects, the player's tank and its steering.

namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterCombatComponents(engine::ComponentRegistry& registry);
}
