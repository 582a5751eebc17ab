#pragma once
// Registers the perks and their helpers that content names.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterAbilityComponents(engine::ComponentRegistry& registry);

}  // namespace game
