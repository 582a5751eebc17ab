#pragma once
// The back key (Escape on the desktop, the phone's back button): it acts only where a player
// expects a way back. While an ad is about to show or on screen it does nothing (the ad has its
// own close), and over the consent panel it only closes the document view (the consent is
// answered by its button alone). Otherwise it closes the pop-up opened last (shop, settings, pause menu; closing the
// pause menu resumes). On the lose and win panels it does what their way out does (replay, once
// that button shows; next level). In the menu with nothing open it does nothing, and the pause
// menu opens only in play that is not already paused (a perk choice waits for its pick).

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"

namespace game {

class UILose;
class UIWin;

class UIBackKey : public engine::Component {
 public:
  struct Fields {
    engine::Ref<UILose> _uiLose;
    engine::Ref<UIWin> _uiWin;
    template <class V>
    void VisitFields(V& visit) {
      visit("_uiLose", _uiLose);
      visit("_uiWin", _uiWin);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;
  Fields& fields() { return _fields; }

  // What one press of the back key does now.
  void OnBack();

 protected:
  void Update() override;

 private:
  Fields _fields;
};

}  // namespace game
