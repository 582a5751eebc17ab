/*
 * Waking chains three steps: the producers subscribe at once, the ad module's event arms one
 * delayed call, and that call starts the collector with this component as host.
 */
#include "game/analytics/AnalyticsInitialization.h"

#include "engine/World.h"
#include "game/ads/Advertising.h"
#include "game/analytics/AnalyticsCollect.h"

namespace game {

void AnalyticsInitialization::Awake() {
  AnalyticsCollect::Subscribe();
  _onModuleInitialization = Advertising::ModuleInitilizationEvent.Subscribe([this] {
    _onModuleInitialization.Reset();
    Invoke([this] { AnalyticsCollect::Initialization(*this); }, START_DELAY);
  });
  engine::DontDestroyOnLoad(&gameObject());
}

}  // namespace game
