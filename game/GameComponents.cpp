/*
 * Gathers the registration functions of the game's areas, from frame to diagnostics, behind one
 * call that hands the same registry to each in turn.
 */
#include "game/GameComponents.h"

#include "game/abilities/AbilityComponents.h"
#include "game/ads/AdsComponents.h"
#include "game/analytics/AnalyticsComponents.h"
#include "game/battlefield/BattlefieldComponents.h"
#include "game/bosses/BossComponents.h"
#include "game/combat/CombatComponents.h"
#include "game/diagnostics/DiagnosticsComponents.h"
#include "game/frame/FrameComponents.h"
#include "game/ui/UIComponents.h"

namespace game {

// The registry stays the caller's and no reference to it is kept here. A new area needs its own
// call in this list, since callers such as the content fuzz target register the game's components
// through this function alone.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
  RegisterFrameComponents(registry);
  RegisterAdsComponents(registry);
  RegisterCombatComponents(registry);
  RegisterBattlefieldComponents(registry);
  RegisterBossComponents(registry);
  RegisterAbilityComponents(registry);
  RegisterUIComponents(registry);
  RegisterAnalyticsComponents(registry);
  RegisterDiagnosticsComponents(registry);
}

}  // namespace game
