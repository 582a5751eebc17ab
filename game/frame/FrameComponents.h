#pragma once
// Registers the components of the game's core: the service context, the colour themes, the internet check.

namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterFrameComponents(engine::ComponentRegistry& registry);
}
