/*
 * Hands the layer's component types to the registry in one call. Register takes them as template
 * arguments, so a new component needs both its header included here and its type in the list.
 * Plain helpers such as InputFieldSetting are not components and stay out.
 */
#include "game/diagnostics/DiagnosticsComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/diagnostics/AdminMain.h"
#include "game/diagnostics/AdminPanel.h"
#include "game/diagnostics/ColorsTuningPanel.h"
#include "game/diagnostics/DebugElement.h"
#include "game/diagnostics/LoggerDebugStarter.h"
#include "game/diagnostics/PatternsDebugHelper.h"
#include "game/diagnostics/SlowmoToggler.h"
#include "game/diagnostics/TowerAdminPanel.h"
#include "game/diagnostics/TuningOverlay.h"
#include "game/diagnostics/WeaponAdminPanel.h"

namespace game {

void RegisterDiagnosticsComponents(engine::ComponentRegistry& registry) {
  registry.Register<LoggerDebugStarter, DebugElement, TuningOverlay, AdminMain, AdminPanel,
                    TowerAdminPanel, WeaponAdminPanel, ColorsTuningPanel, SlowmoToggler,
                    PatternsDebugHelper>();
}

}  // namespace game
