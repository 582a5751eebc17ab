#pragma once
// The block style switch's panel: one of the three styles of ColorsAdminPanel from now on
// (blocks set up afterwards wear it).

#include "game/diagnostics/TuningPanel.h"

namespace game {

class ColorsTuningPanel : public TuningPanel {
 public:
  ColorsTuningPanel();
  std::string_view Title() const override { return "Block style"; }
};

}  // namespace game
