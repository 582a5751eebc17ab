#pragma once
// Registers the components of the battlefield: the field and its border, the generator and its timer, figures and blocks, the tank's contact with them, the decoration and the ground's scroll.

namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterBattlefieldComponents(engine::ComponentRegistry& registry);
}
