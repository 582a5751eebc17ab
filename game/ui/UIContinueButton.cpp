/*
 * Turns a press into a rewarded-video request and keeps the label in step with the ad unit's
 * events. _isClick remembers a press that is still waiting for its video, while _waitLoading and
 * _isWaitShow each block further presses. A reward travels from the completion callback through
 * _isContinue to Update, which tells the lose panel to continue. The subscriptions last from
 * OnEnable to OnDisable.
 */
#include "game/ui/UIContinueButton.h"

#include <string>

#include "engine/DebugLogger.h"
#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "game/ads/Advertising.h"
#include "game/ui/UILose.h"

namespace game {

void UIContinueButton::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

bool UIContinueButton::IsRewarded(const AdvertisingModuleElement& unit) {
  return unit.Type() == AdvertisingEnums::Type::Rewarded;
}

void UIContinueButton::OnEnable() {
  SetLabel(ContinueTest);
  _waitLoading = false;
  // Each activation gets a fresh token. A callback from an earlier activation holds a weak
  // reference to the old one, which has expired, so it cannot alter the state of the new one.
  _alive = std::make_shared<bool>(true);
  using Unit = AdvertisingModuleElement;
  _onShow = Unit::OnShowEvent.Subscribe([this](Unit& unit) {
    if (!IsRewarded(unit) || !_isClick) return;
    SetLabel(ContinueTest);
    _waitLoading = false;
    _isClick = false;
  });
  _onLoading = Unit::OnLoadingEvent.Subscribe([this](Unit& unit) {
    if (IsRewarded(unit) && _isClick) ShowLoading();
  });
  _onLoaded = Unit::OnLoadedEvent.Subscribe([this](Unit& unit) {
    if (!IsRewarded(unit)) return;
    SetLabel(ContinueTest);
    // Has to be cleared before OnContinue, which returns at once while this flag is set.
    _waitLoading = false;
    if (_isClick) {
      // The video the player asked for is there now: show it.
      OnContinue();
      // OnContinue sets the flag again; clearing it afterwards keeps a later loaded event from
      // starting another video without a press.
      _isClick = false;
    }
  });
  _onFailToLoad = Unit::OnFailToLoadEvent.Subscribe([this](Unit& unit) {
    if (!IsRewarded(unit)) return;
    // Only a player who pressed is told that no video is available; when a load fails without a
    // press, the label goes back to the plain offer.
    if (_isClick) {
      ShowNotAvailable();
    } else {
      SetLabel(ContinueTest);
      _waitLoading = false;
    }
  });
  _onFailShowNotReady = Unit::OnFailShowNotReadyEvent.Subscribe([this](Unit& unit) {
    if (!IsRewarded(unit)) return;
    if (unit.Status() == Unit::StatusEnum::Loading) {
      ShowLoading();
    } else {
      ShowNotAvailable();
    }
  });
  _onFailShow = Unit::OnFailShowEvent.Subscribe([this](Unit& unit) {
    // After a failed show the button waits for a load, and presses are ignored until one of the
    // other events clears _waitLoading.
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

// Forgets the pending press and both waits, but leaves the label and an already earned _isContinue
// as they are.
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
    // Set before Show so that a completion callback running inside that call can still clear it;
    // set afterwards, it would stay true and block later presses.
    _isWaitShow = true;
    SetLabel(ContinueTest);
    // The callback captures a raw this pointer, so it checks the token before touching the
    // component.
    std::weak_ptr<bool> alive = _alive;
    Ad::Show(Ad::Type::Rewarded, Ad::Placement::Level_Continue, [this, alive](bool earned) {
      if (!alive.expired()) EndShowRewarded(earned);
    });
    return;
  }
  engine::DebugLogger::LogWarning("Can't show Advertising Continue. " + std::string(Ad::Name(status)));
  SetLabel(NotAvailableTest);
  _waitLoading = false;
  _isWaitShow = false;
}

// Only records the result. The continue itself waits for Update, so the game status does not
// change inside the ad's callback.
void UIContinueButton::EndShowRewarded(bool earned) {
  _isWaitShow = false;
  _isContinue = earned;
  if (earned) _isClick = false;
}

void UIContinueButton::Update() {
  if (!_isContinue) return;
  // Cleared before the call so that one reward continues the game only once.
  _isContinue = false;
  _isWaitShow = false;
  if (UILose* lose = _fields._uiLose.Get()) lose->ContinueGame();
}

void UIContinueButton::SetLabel(std::string_view label) {
  if (engine::UIText* text = _fields._textLoading.Get()) text->SetText(std::string(label));
}

void UIContinueButton::ShowLoading() {
  SetLabel(LoadingTest);
  _waitLoading = true;
  _isWaitShow = false;
  _timeStartWaitLoading = engine::Time::unscaledTime();
}

void UIContinueButton::ShowNotAvailable() {
  SetLabel(NotAvailableTest);
  _waitLoading = false;
  _isWaitShow = false;
}

}  // namespace game
