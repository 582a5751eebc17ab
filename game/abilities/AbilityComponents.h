#pragma once
// Layer 6 of the game, abilities (on bosses): each perk (the main gun and the laser's beam among
// them), the perk offer and the choice panel. Registers the components of this layer.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterAbilityComponents(engine::ComponentRegistry& registry);

}  // namespace game
