#pragma once
// The continue button of the lose panel: a press asks for the rewarded video, and the button
// follows the rewarded unit. While a video is loaded or loading it is a live primary button
// ("CONTINUE", or "LOADING..." after a press while it loads); with no video to be had (no ad
// service, nothing to fill, a failed show) it turns at once into a disabled secondary button
// reading "NO VIDEO NOW", and the lose panel puts the replay first. A press while the video loads
// waits for it and shows it by itself once loaded; presses while loading or while a show is under
// way do nothing. A reward carries the continue out on the next frame.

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
  static constexpr std::string_view NotAvailableTest = "NO VIDEO NOW";
  // How far the label rises above the middle to make room for "WATCH A VIDEO".
  static constexpr float LABEL_RAISE = 16.0f;

  struct Fields {
    engine::Ref<UILose> _uiLose;
    engine::Ref<engine::UIText> _textLoading;
    // "WATCH A VIDEO" under the label, only while there is one to watch.
    engine::Ref<engine::UIText> _textVideo;
    template <class V>
    void VisitFields(V& visit) {
      visit("_uiLose", _uiLose);
      visit("_textLoading", _textLoading);
      visit("_textVideo", _textVideo);
    }
  };

  // Whether a rewarded video is loaded or on its way (a unit of a started service loads when asked).
  static bool VideoMayCome();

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
  void ShowAvailable();
  void SetLive(bool live);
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
