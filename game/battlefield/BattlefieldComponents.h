#pragma once
// Layer 4 of the game, the battlefield (on combat): the play field and its border, the generator
// and its timer, figures and blocks, the tank's contact with them, the decoration beside the
// lanes and the ground's scroll. Registers the components of this layer.

namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterBattlefieldComponents(engine::ComponentRegistry& registry);
}
