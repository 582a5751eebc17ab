#pragma once
// The boss timing panel: the rests of the boss (`xSeconds`, with `kSeconds` and `lSeconds`) and
// of the mini-boss (`mSeconds`, `nSeconds`), written into every boss and mini-boss body the
// world holds, waiting in their pools too, so the next one to fight uses them. Its button swaps
// the game scene and the boss-only scene.

#include "game/diagnostics/TuningPanel.h"

namespace game {

class AdminPanel : public TuningPanel {
 public:
  static constexpr int GAME_SCENE = 1;
  static constexpr int BOSS_ONLY_SCENE = 2;

  AdminPanel();
  std::string_view Title() const override { return "Boss timing"; }

  void SwitchScene();
};

}  // namespace game
