#pragma once
// The continue button of the lose panel: a press asks for the rewarded video, and the label
// follows the rewarded unit ("CONTINUE", "LOADING...", "NOT AVAILABLE"). A press while the video
// loads waits for it and shows it by itself once loaded; presses while loading or while a show
// is under way do nothing. A reward carries the continue out on the next frame.

#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/ui/UIText.h"

namespace game {

class AdvertisingModuleElement;
class UILose;

class UIContinueButton : public engine::Component {
 public:
  static constexpr std::string_view ContinueTest = "CONTINUE";
  static constexpr std::string_view LoadingTest = "LOADING...";
  static constexpr std::string_view NotAvailableTest = "NOT AVAILABLE";

  struct Fields {
    engine::Ref<UILose> _uiLose;
    engine::Ref<engine::UIText> _textLoading;
    template <class V>
    void VisitFields(V& visit) {
      visit("_uiLose", _uiLose);
      visit("_textLoading", _textLoading);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;
  Fields& fields() { return _fields; }

  void OnContinue();
  void BreakWait();
  bool IsWaitShow() const { return _isWaitShow; }
  void SetIsWaitShow(bool wait) { _isWaitShow = wait; }
  bool isWaitLoading() const { return _waitLoading; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SetLabel(std::string_view label);
  void ShowLoading();
  void ShowNotAvailable();
  void EndShowRewarded(bool earned);
  static bool IsRewarded(const AdvertisingModuleElement& unit);

  Fields _fields;
  bool _isClick = false;
  bool _waitLoading = false;
  bool _isWaitShow = false;
  bool _isContinue = false;
  float _timeStartWaitLoading = 0.0f;
  // Held while the button is active; the completion callback checks it, so a show that ends
  // after the button went away changes nothing.
  std::shared_ptr<bool> _alive;
  engine::Subscription _onShow;
  engine::Subscription _onLoading;
  engine::Subscription _onLoaded;
  engine::Subscription _onFailToLoad;
  engine::Subscription _onFailShowNotReady;
  engine::Subscription _onFailShow;
};

}  // namespace game
