#pragma once
// Registers the components of the interface: the screens around a level, the HUD (coins, level
// title, boss warning, progress bar), the camera followers and the frame-rate counter.

namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterUIComponents(engine::ComponentRegistry& registry);
}
