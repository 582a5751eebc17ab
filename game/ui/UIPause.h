#pragma once
// The pause menu: it pauses play while open, resumes on continue, and leaves the level for the
// menu on leave, through an interstitial when one may be shown (a second press while the ad is
// up does nothing). An ad that cannot be shown never keeps the player here: the level is left
// at once. It also opens by itself when the window loses the player's attention during play,
// and stays open when the player comes back.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "game/frame/Singleton.h"

namespace game {

class UIPause : public Singleton<UIPause> {
 public:
  struct Fields {
    engine::Ref<engine::GameObject> pauseFrame;
    // Hidden when the pause frame opens over the menu, where there is no level to leave.
    engine::Ref<engine::GameObject> leaveButton;
    template <class V>
    void VisitFields(V& visit) {
      visit("pauseFrame", pauseFrame);
      visit("leaveButton", leaveButton);
    }
  };

  UIPause();
  void LoadFields(engine::FieldReader& reader) override;
  Fields& fields() { return _fields; }

  static void Show();
  void OnPause();
  void OnContinue();
  void OnLeaveGame();
  bool IsOpen() const;
  bool isWaitShow() const { return _isWaitShow; }

 protected:
  void InitializationSingleton() override;
  void DestroySingleton() override;

 private:
  static void LeaveNow();

  Fields _fields;
  bool _isWaitShow = false;
  engine::Subscription _onMenu;
  engine::Subscription _onFocus;
  engine::Subscription _onFailShow;
};

}  // namespace game
