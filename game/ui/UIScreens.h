#pragma once
// Builds the screens around a level on their own canvas, from the screen kit, and wires their
// buttons: the menu with the shop, the HUD of play, the pause menu, the settings, the win and
// the lose panels. The screen components (UIMain, UIMenu, UIManager, UIPause, UIWin, UILose,
// UISettings) are given their pieces before they wake, so they work as if content had placed
// them. The HUD keeps named slots ("LevelTitleSlot", "ProgressBarSlot", "BossWarningSlot",
// "CoinIconSlot") for the pieces of play that other parts of the game bring: when the scene has
// them on a canvas of their own ("BossHUD": the level title, the progress bar, the boss warning
// and the coin punch), they move into the slots, so they show with the HUD and only in play.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "game/ui/UIManager.h"

namespace game {

class UIScreens : public engine::Component {
 public:
  struct Fields {
    int _sortingOrder = 10;  // over the battlefield's own widgets
    // The shop's prices of the first power and health levels, handed to the UIManager built here.
    int32_t basePowerPrice = UIManager::Fields{}.basePowerPrice;
    int32_t baseHealthPrice = UIManager::Fields{}.baseHealthPrice;
    template <class V>
    void VisitFields(V& visit) {
      visit("_sortingOrder", _sortingOrder);
      visit("basePowerPrice", basePowerPrice);
      visit("baseHealthPrice", baseHealthPrice);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // The canvas the screens were built on (nullptr before Awake).
  engine::GameObject* canvas() const { return _canvas.Get(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void DockPlayPieces();

  Fields _fields;
  engine::Ref<engine::GameObject> _canvas;  // a child of this object
  engine::Ref<engine::GameObject> _hud;     // a child of the canvas
};

}  // namespace game
