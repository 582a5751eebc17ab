#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes every game component nameable by content.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
