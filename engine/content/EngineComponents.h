#pragma once

namespace engine {

class ComponentRegistry;

// Makes the engine's own components (cameras, colliders, renderers, widgets) nameable by content.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
