#pragma once
// A pop-up panel (shop, settings, pause menu): it grows in from 90% when it opens, and the back
// key closes the one opened last through its `onClose` listeners. The open pop-ups are kept in
// the order they opened, for the back key.

#include <vector>

#include "engine/Component.h"
#include "engine/WorldLocal.h"
#include "engine/Ref.h"
#include "engine/GameObject.h"
#include "engine/ui/UIEvent.h"

namespace game {

class UIPopup : public engine::Component {
 public:
  static constexpr float OPEN_SECONDS = 0.2f;
  static constexpr float OPEN_SCALE = 0.9f;

  // What closing means for this pop-up (hiding it, or resuming play for the pause menu).
  engine::UIEvent<>& onClose() { return _onClose; }
  // The panel that grows in; nullptr keeps the whole pop-up still.
  void SetPanel(engine::GameObject* panel) { _panel = panel; }

  // Closes the pop-up opened last; false when none is open.
  static bool CloseTop();
  static bool AnyOpen();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine GrowIn();

  engine::UIEvent<> _onClose;
  engine::Ref<engine::GameObject> _panel;  // a child of this pop-up's object; it may go first
  static inline engine::WorldLocal<std::vector<engine::Ref<UIPopup>>> _open;
};

}  // namespace game
