#pragma once
// Layer 7 of the game, the interface (on abilities): the screens around a level, the HUD
// (coins, level title, boss warning, progress bar), the camera followers and the frame-rate
// counter, the start-up scene's wait and loading bar. Registers the components of this layer.

namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterUIComponents(engine::ComponentRegistry& registry);
}
