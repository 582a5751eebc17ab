#pragma once
// The gatling pattern panel: power and speed of the three shared gatling patterns, and the
// volleys, spreads and turning of each, written into them at once and read by each the next time
// a gun takes it. The third pattern's speed is entered as a factor of the first's.

#include "game/diagnostics/TuningPanel.h"

namespace game {

class WeaponAdminPanel : public TuningPanel {
 public:
  WeaponAdminPanel();
  std::string_view Title() const override { return "Gatling patterns"; }
};

}  // namespace game
