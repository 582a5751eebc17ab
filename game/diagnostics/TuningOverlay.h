#pragma once
// Whether the tuning panels are open over the game. With the development tools on (--debug) the
// F1 key and a small DEBUG button in the screen's top-right corner open and close them; without
// them the overlay never opens. Opening shows every panel's current values. The window draws the
// open panels (app/TuningPanelsView.h); a headless run has them as plain objects.

#include <vector>

#include "engine/ui/UIButton.h"
#include "game/diagnostics/TuningPanel.h"
#include "game/frame/Singleton.h"

namespace game {

class TuningOverlay : public Singleton<TuningOverlay> {
 public:
  bool IsOpen() const { return _open; }
  void SetOpen(bool open);
  void Toggle() { SetOpen(!_open); }
  // The panels of the world, in the order they were made.
  static std::vector<TuningPanel*> Panels();
  const engine::UIButton* DebugButton() const { return _debugButton.Get(); }

 protected:
  void InitializationSingleton() override;
  void Update() override;

 private:
  void MakeDebugButton();

  bool _open = false;
  engine::Ref<engine::UIButton> _debugButton;
};

}  // namespace game
