#pragma once
// Layer 9 of the game, diagnostics and tuning (on analytics, the top): the file logger, the debug-only
// objects and the tuning panels. Registers the components of this layer.

namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterDiagnosticsComponents(engine::ComponentRegistry& registry);
}
