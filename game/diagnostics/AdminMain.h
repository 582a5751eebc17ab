#pragma once
// The progress panel: the saved level, the power and health upgrade levels and the coins, shown
// in the invariant culture and written at once (a level of at least 1, upgrade levels of at
// least 0); the HUD refreshes after each. Its buttons open the ad SDK's mediation debugger and
// clear every saved thing: the preferences (consent and ad show times among them), the progress
// and the saved upgrade levels (those in memory stay until the next start).

#include "game/diagnostics/TuningPanel.h"

namespace game {

class AdminMain : public TuningPanel {
 public:
  AdminMain();
  std::string_view Title() const override { return "Progress"; }

  void OnShowMediationDebugger();
  void OnClearAllData();
};

}  // namespace game
