#pragma once
// Layer 3 of the game, combat (on ads): the damage contract (Unit, AbilityType), shells, pools and
// effects, characteristics, the player's tank with its steering and the perk contract it holds
// (Ability). Registers the components of this layer.

namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterCombatComponents(engine::ComponentRegistry& registry);
}
