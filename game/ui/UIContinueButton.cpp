/*
 * Turns a press into a rewarded video and an earned reward into a continued run. OnContinue starts
 * the show, the ad unit's events relabel the button while it waits, and EndShowRewarded leaves the
 * result in _isContinue for Update to act on. _isClick remembers a press that still wants its
 * video, while _waitLoading and _isWaitShow block further presses. A switch between live and
 * disabled also tells UILose, which arranges its replay button to match.
 */
#include "game/ui/UIContinueButton.h"

#include <string>

#include "engine/DebugLogger.h"
#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "game/ads/Advertising.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UILose.h"

namespace game {

void UIContinueButton::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

// The unit events are subscribed on the class and carry the unit concerned, so the handlers below
// use this to pick out the rewarded ones.
bool UIContinueButton::IsRewarded(const AdvertisingModuleElement& unit) {
  return unit.Type() == AdvertisingEnums::Type::Rewarded;
}

// UILose::OnEnable asks this as well, so its countdown and this button start from the same answer.
bool UIContinueButton::VideoMayCome() {
  using Ad = Advertising;
  using Status = AdvertisingModuleElement::StatusEnum;
  // Init: the service is up and the unit loads when first asked. Empty: no service yet (or a
  // moment between shows); Timeout: the last load found nothing.
  const Status status = Ad::GetStatus(Ad::Type::Rewarded, Ad::Placement::Level_Continue);
  return status == Status::Init || status == Status::Loading || status == Status::Loaded;
}

void UIContinueButton::OnEnable() {
  _waitLoading = false;
  if (VideoMayCome()) {
    ShowAvailable();
  } else {
    ShowNotAvailable();
  }
  // A fresh token per enabling: a show begun before the last OnDisable holds an expired one, even
  // if the button is back by then.
  _alive = std::make_shared<bool>(true);
  using Unit = AdvertisingModuleElement;
  _onShow = Unit::OnShowEvent.Subscribe([this](Unit& unit) {
    if (!IsRewarded(unit) || !_isClick) return;
    ShowAvailable();
    _waitLoading = false;
    _isClick = false;
  });
  _onLoading = Unit::OnLoadingEvent.Subscribe([this](Unit& unit) {
    // Without a press a load goes on unseen: the label stays as it is.
    if (IsRewarded(unit) && _isClick) ShowLoading();
  });
  _onLoaded = Unit::OnLoadedEvent.Subscribe([this](Unit& unit) {
    if (!IsRewarded(unit)) return;
    ShowAvailable();
    // OnContinue returns at once while _waitLoading is set, so it is cleared first.
    _waitLoading = false;
    if (_isClick) {
      // The video the player asked for is there now: show it.
      OnContinue();
      _isClick = false;
    }
  });
  _onFailToLoad = Unit::OnFailToLoadEvent.Subscribe([this](Unit& unit) {
    if (IsRewarded(unit)) ShowNotAvailable();
  });
  _onFailShowNotReady = Unit::OnFailShowNotReadyEvent.Subscribe([this](Unit& unit) {
    if (!IsRewarded(unit)) return;
    // A unit not loaded yet, or holding a stale ad, loads right after this answer.
    const Unit::StatusEnum status = unit.Status();
    if (status == Unit::StatusEnum::Init || status == Unit::StatusEnum::Loading ||
        status == Unit::StatusEnum::Loaded) {
      ShowLoading();
    } else {
      ShowNotAvailable();
    }
  });
  _onFailShow = Unit::OnFailShowEvent.Subscribe([this](Unit& unit) {
    if (IsRewarded(unit)) ShowLoading();
  });
}

void UIContinueButton::OnDisable() {
  BreakWait();
  _alive.reset();
  _onShow.Reset();
  _onLoading.Reset();
  _onLoaded.Reset();
  _onFailToLoad.Reset();
  _onFailShowNotReady.Reset();
  _onFailShow.Reset();
}

void UIContinueButton::BreakWait() {
  _isWaitShow = false;
  _isClick = false;
  _waitLoading = false;
}

void UIContinueButton::OnContinue() {
  if (_waitLoading || _isWaitShow) return;
  _isContinue = false;
  _isClick = true;
  using Ad = Advertising;
  const Ad::StatusReady status = Ad::ChackedTimer(Ad::Type::Rewarded, Ad::Placement::Level_Continue);
  if (status == Ad::StatusReady::Ready) {
    Ad::TryShow(Ad::Type::Rewarded, Ad::Placement::Level_Continue);
    // Set before Show, so a completion or a not-ready answer arriving inside that call clears the
    // flag and is not overwritten afterwards.
    _isWaitShow = true;
    std::weak_ptr<bool> alive = _alive;
    Ad::Show(Ad::Type::Rewarded, Ad::Placement::Level_Continue, [this, alive](bool earned) {
      if (!alive.expired()) EndShowRewarded(earned);
    });
    return;
  }
  engine::DebugLogger::LogWarning("Can't show Advertising Continue. " + std::string(Ad::Name(status)));
  ShowNotAvailable();
}

void UIContinueButton::EndShowRewarded(bool earned) {
  _isWaitShow = false;
  _isContinue = earned;
  // Without a reward _isClick stays as it is: a press still waiting for a load must reach the
  // loaded handler.
  if (earned) _isClick = false;
}

void UIContinueButton::Update() {
  if (!_isContinue) return;
  // Cleared before the call, so one reward continues the run once.
  _isContinue = false;
  _isWaitShow = false;
  if (UILose* lose = _fields._uiLose.Get()) lose->ContinueGame();
}

void UIContinueButton::SetLabel(std::string_view label) {
  if (engine::UIText* text = _fields._textLoading.Get()) text->SetText(std::string(label));
}

// Leaves _isClick alone, so the press survives the load and the loaded handler can start the
// video.
void UIContinueButton::ShowLoading() {
  SetLabel(LoadingTest);
  _waitLoading = true;
  _isWaitShow = false;
  _timeStartWaitLoading = engine::Time::unscaledTime();
}

// Drops the press: if a video loads later, the button comes back to life but waits for a new
// press.
void UIContinueButton::ShowNotAvailable() {
  SetLabel(NotAvailableTest);
  _waitLoading = false;
  _isWaitShow = false;
  _isClick = false;
  SetLive(false);
}

void UIContinueButton::ShowAvailable() {
  SetLabel(ContinueTest);
  SetLive(true);
}

void UIContinueButton::SetLive(bool live) {
  if (auto* button = GetComponent<engine::UIButton>()) {
    button->SetInteractable(live);
    kit::SetStyle(*button, live ? kit::Style::Primary : kit::Style::Secondary);
  }
  if (engine::UIText* video = _fields._textVideo.Get()) video->gameObject().SetActive(live);
  // The label sits above "WATCH A VIDEO" while that shows, else in the middle.
  if (engine::UIText* label = _fields._textLoading.Get()) {
    if (auto* rect = label->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0.0f, live ? LABEL_RAISE : 0.0f});
  }
  if (UILose* lose = _fields._uiLose.Get()) lose->SetVideoAvailable(live);
}

}  // namespace game
