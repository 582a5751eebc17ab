#pragma once
// Registers the perks, the main gun and the laser's beam among them, their helpers, the perk
// offer and the choice panel.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterAbilityComponents(engine::ComponentRegistry& registry);

}  // namespace game
