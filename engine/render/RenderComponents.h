#pragma once

namespace engine {

class ComponentRegistry;

// Makes the components that content places to be seen and heard nameable: MeshRenderer,
// ParticleBurst, WorldText and AudioSource.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
