#pragma once
// Slow motion for watching a pattern: the game's time scale at a quarter, or back at 1.

#include "game/diagnostics/TuningPanel.h"

namespace game {

class SlowmoToggler : public TuningPanel {
 public:
  static constexpr float SLOW_TIME_SCALE = 0.25f;

  SlowmoToggler();
  std::string_view Title() const override { return "Time"; }

  void Slowmo(bool slowmo);
};

}  // namespace game
