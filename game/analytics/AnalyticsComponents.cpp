/*
 * Hands the three start-up components of this layer to the registry in a single call and keeps no
 * state.
 */
#include "game/analytics/AnalyticsComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/analytics/AnalyticsInitialization.h"
#include "game/analytics/AppsFlyerInit.h"
#include "game/analytics/FacebookInit.h"

namespace game {

void RegisterAnalyticsComponents(engine::ComponentRegistry& registry) {
  registry.Register<AnalyticsInitialization, AppsFlyerInit, FacebookInit>();
}

}  // namespace game
