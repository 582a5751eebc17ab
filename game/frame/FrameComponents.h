#pragma once
// Layer 1 of the game, its core (includes the engine only): the service context and singletons,
// status and pause, saved data, scene loading, number formatting, colour themes, the internet
// check.
// Registers the components of this layer.

namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterFrameComponents(engine::ComponentRegistry& registry);
}
