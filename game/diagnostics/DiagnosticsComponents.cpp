#include "game/diagnostics/DiagnosticsComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/diagnostics/DebugElement.h"
#include "game/diagnostics/LoggerDebugStarter.h"

namespace game {

void RegisterDiagnosticsComponents(engine::ComponentRegistry& registry) {
  registry.Register<LoggerDebugStarter, DebugElement>();
}

}  // namespace game
