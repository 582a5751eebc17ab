#pragma once
// Registers the components of the screens around a level.

namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterScreenComponents(engine::ComponentRegistry& registry);
}
