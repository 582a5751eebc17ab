#pragma once
// The main menu: the caption with the level to play, the start button, and the upgrade button
// that opens the shop pop-up (shown only once a level has been started).

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/WorldLocal.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/ui/UIText.h"

namespace game {

class UIMenu : public engine::Component {
 public:
  struct Fields {
    engine::Ref<engine::GameObject> _buttonUpgrade;
    engine::Ref<engine::GameObject> upgradePopup;
    engine::Ref<engine::UIText> levelValueText;
    // Beside the upgrade button, or in the middle while that one is hidden.
    engine::Ref<engine::GameObject> _buttonSettings;
    float _settingsBesideX = 225.0f;  // canvas units right of the middle
    template <class V>
    void VisitFields(V& visit) {
      visit("_buttonUpgrade", _buttonUpgrade);
      visit("upgradePopup", upgradePopup);
      visit("levelValueText", levelValueText);
      visit("_buttonSettings", _buttonSettings);
      visit("_settingsBesideX", _settingsBesideX);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;
  Fields& fields() { return _fields; }

  // The start button: a run begins. Only from the menu, so a double press starts one run.
  void OnStartGame();
  // The caption and the upgrade button's visibility.
  void UpdateInfo();
  void UpgradePopupActivity(bool active);
  bool IsUpgradePopupOpen() const;

  // The shop pop-up's new visibility.
  static inline engine::WorldEvent<bool> OnPopUpActive;

 protected:
  void Start() override;

 private:
  Fields _fields;
  engine::Subscription _onMenu;
};

}  // namespace game
