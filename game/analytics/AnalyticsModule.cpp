/*
 * Two flags guard the hooks: Destroy before Initialization does nothing, and a second call of
 * either returns early.
 */
#include "game/analytics/AnalyticsModule.h"

namespace game {

void AnalyticsModule::Initialization() {
  if (_isInitialization) return;
  _isDestroy = false;
  OnInitialization();
  _isInitialization = true;
}

void AnalyticsModule::Destroy() {
  if (!_isInitialization || _isDestroy) return;
  OnDestroy();
  _isDestroy = true;
}

}  // namespace game
