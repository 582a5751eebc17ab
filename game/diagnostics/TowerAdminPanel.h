#pragma once
// The tower pattern panel: speed, turning and volley timing of the three shared tower patterns
// (the gun manager's first, second and third), written into them at once and read by each the
// next time a gun takes it. The second pattern turns the other way: it stores the entered
// rotation negated.

#include "game/diagnostics/TuningPanel.h"

namespace game {

class TowerAdminPanel : public TuningPanel {
 public:
  TowerAdminPanel();
  std::string_view Title() const override { return "Tower patterns"; }
};

}  // namespace game
