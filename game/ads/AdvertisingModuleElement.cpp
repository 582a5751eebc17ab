#include "game/ads/AdvertisingModuleElement.h"

#include <algorithm>
#include <utility>

#include "engine/DebugLogger.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "game/ads/Advertising.h"
#include "game/frame/GlobalCultureInfo.h"

namespace game {
namespace {

// Room in the info text for any type and placement name around the identifier.
constexpr size_t INFO_ROOM = 64;

}  // namespace

AdvertisingModuleElement::AdvertisingModuleElement(std::string id, AdvertisingEnums::Systems systems,
                                                   Advertising* advertising, float delayLoading)
    : _id(std::move(id)), _systems(systems), _ad(advertising), _delayLoading(delayLoading) {}

AdvertisingModuleElement::~AdvertisingModuleElement() {
  // Routines on the facade hold this unit: they must end with it.
  if (Advertising* ad = _ad.Get()) {
    ad->StopRoutine(_waitLoadingCor);
    ad->StopRoutine(_waitTimeoutReloadingCor);
  }
}

void AdvertisingModuleElement::Prepare() {
  _timeShowKey = _id + "_time_show";
  _info.reserve(_id.size() + INFO_ROOM);
  SetPlacement(_placement);
  engine::Preferences::Reserve(_timeShowKey, engine::DateTime::MAX_TEXT_LENGTH);
  Subscribe();
}

void AdvertisingModuleElement::Start() {
  if (_started || _isDestroy) return;
  _started = true;
  Initialization();
  engine::DebugLogger::LogFormat("Ad Initialization {0}", Info());
  SetStatus(StatusEnum::Init);
  Advertising* ad = _ad.Get();
  if (_delayLoading <= 0.0f) {
    Loading();
  } else if (ad) {
    _waitLoadingCor = ad->StartRoutine(WaitLoading(_delayLoading));
  }
  if (ad) _waitTimeoutReloadingCor = ad->StartRoutine(WaitTimeoutReloading());
}

const char* AdvertisingModuleElement::StatusName(StatusEnum status) {
  static constexpr std::array NAMES{"Init", "Loading", "Loaded", "Show", "Timeout", "Empty"};
  const auto index = static_cast<size_t>(status);
  return index < NAMES.size() ? NAMES[index] : "?";
}

void AdvertisingModuleElement::SetPlacement(AdvertisingEnums::Placement placement) {
  _placement = placement;
  _info.assign(AdvertisingEnums::Name(Type()))
      .append(":")
      .append(_id)
      .append("\r\nCall placement ")
      .append(AdvertisingEnums::Name(_placement));
}

engine::DateTime AdvertisingModuleElement::LastTimeAvtoShow() const {
  const std::string& key = TimeShowKey();
  if (!engine::Preferences::HasKey(key)) return AdvertisingEnums::NoShowTime();
  return GlobalCultureInfo::ParseToDateTime(engine::Preferences::GetString(key));
}

void AdvertisingModuleElement::SetStatus(StatusEnum status) {
  _status = status;
  OnChangeStatus.Raise(*this);
}

void AdvertisingModuleElement::Loading() {
  engine::DebugLogger::LogFormat("Ad call loading {0}", Info());
  CallLoading();
  SetStatus(StatusEnum::Loading);
  OnLoadingEvent.Raise(*this);
}

void AdvertisingModuleElement::StartLoading() {
  engine::DebugLogger::LogFormat("Ad call startLoading {0}", Info());
  if (!_isDestroy && _status == StatusEnum::Init) Loading();
}

engine::Routine AdvertisingModuleElement::WaitLoading(float delay) {
  co_await engine::Seconds{delay};
  if (!_isDestroy && _status == StatusEnum::Init) Loading();
}

engine::Routine AdvertisingModuleElement::WaitTimeoutReloading() {
  while (!_isDestroy) {
    if (_status == StatusEnum::Show &&
        engine::Time::unscaledTime() - _showStartTime > SHOW_GUARD_TIME) {
      // The service never reported the end of this show: end it as a display failure, and
      // drop the ad it may still hold on screen.
      engine::DebugLogger::LogWarningFormat("Ad show guard ran out {0}", Info());
      CallDrop();
      FailedShowEvent();
      continue;
    }
    if (_status != StatusEnum::Timeout) {
      co_await engine::RealSeconds{WATCH_INTERVAL};
      continue;
    }
    engine::DebugLogger::LogFormat("Ad start wait timeout {0}", Info());
    const int power = std::min<int>(retryAttempt, MAX_RETRY_POWER);
    co_await engine::RealSeconds{static_cast<float>(1 << power)};
    if (_isDestroy) break;
    OnTimeOutLoadEvent.Raise(*this);
    CallDrop();
    Loading();
    co_await engine::RealSeconds{WATCH_INTERVAL};
  }
}

void AdvertisingModuleElement::Show(AdvertisingEnums::Placement placement,
                                    CallbackShowDelegate callback) {
  if (_status == StatusEnum::Show && !IsReady()) {
    // This unit's ad is on screen: the new request is answered "not ready" at once, and the
    // show on screen keeps its placement, its reward and its own pending callback.
    engine::DebugLogger::LogWarningFormat("Ad Fail show, Not Ready! Status:{0} \r\n {1}",
                                          StatusName(_status), Info());
    OnFailShowNotReadyEvent.Raise(*this);
    OnChangeStatus.Raise(*this);
    if (callback) callback(false);
    return;
  }
  SetPlacement(placement);
  engine::DebugLogger::LogFormat("Ad call show {0}", Info());
  _earned = false;
  _clicked = false;
  // A request still waiting is superseded: it gets its answer now rather than never.
  if (CallbackShowDelegate replaced = std::exchange(_onShowEndEvent, std::move(callback))) {
    replaced(false);
  }
  if (IsReady()) {
    CallShow();
    ShowEvent();
    return;
  }
  engine::DebugLogger::LogWarningFormat("Ad Fail show, Not Ready! Status:{0} \r\n {1}",
                                        StatusName(_status), Info());
  OnFailShowNotReadyEvent.Raise(*this);
  OnChangeStatus.Raise(*this);
  InvokCallback();
  if (_isDestroy) return;
  if (_status == StatusEnum::Init) {
    Loading();
  } else if (_status == StatusEnum::Loaded) {
    // Loaded, yet the service has nothing to show: its ad went stale. Load a fresh one rather
    // than answer "not ready" for the rest of the session.
    CallDrop();
    Loading();
  }
}

void AdvertisingModuleElement::Hide(AdvertisingEnums::Placement placement,
                                    CallbackShowDelegate callback) {
  SetPlacement(placement);
  _earned = false;
  _clicked = false;
  if (CallbackShowDelegate replaced = std::exchange(_onShowEndEvent, std::move(callback))) {
    replaced(false);
  }
  CallHide();
  CloseEvent();
  if (!_isDestroy) Loading();
}

void AdvertisingModuleElement::InvokCallback() {
  if (CallbackShowDelegate callback = std::exchange(_onShowEndEvent, nullptr)) callback(_earned);
}

void AdvertisingModuleElement::ShowEvent() {
  _showStartTime = engine::Time::unscaledTime();
  SetStatus(StatusEnum::Show);
  engine::DateTime::Text text;
  engine::Preferences::SetString(
      _timeShowKey, GlobalCultureInfo::ToStringGlobalCulture(engine::DateTime::Now(), text));
  OnShowEvent.Raise(*this);
}

void AdvertisingModuleElement::LoadedEvent() {
  SetStatus(StatusEnum::Loaded);
  retryAttempt = 0;
  OnLoadedEvent.Raise(*this);
}

void AdvertisingModuleElement::FailedToLoadEvent() {
  engine::DebugLogger::LogWarningFormat("Ad FailedToLoad {0}", Info());
  SetStatus(StatusEnum::Timeout);
  ++retryAttempt;
  OnFailToLoadEvent.Raise(*this);
}

void AdvertisingModuleElement::FailedShowEvent() {
  engine::DebugLogger::LogWarningFormat("Ad FailedShow {0}", Info());
  // A display failure reported while a load is under way belongs to no show.
  if (_status == StatusEnum::Loading) return;
  SetStatus(StatusEnum::Empty);
  OnFailShowEvent.Raise(*this);
  InvokCallback();
  if (!_isDestroy) Loading();
}

void AdvertisingModuleElement::ClickEvent() {
  engine::DebugLogger::LogFormat("Ad click {0}", Info());
  _clicked = true;
  OnClickEvent.Raise(*this);
}

void AdvertisingModuleElement::EarnedEvent() {
  engine::DebugLogger::LogFormat("Ad earned {0}", Info());
  // Only the show on screen can earn: a reward reported after the close (or twice) changes
  // nothing, so a show pays out at most once and never after its callback had its answer.
  if (_status == StatusEnum::Show) _earned = true;
}

void AdvertisingModuleElement::CloseEvent() {
  engine::DebugLogger::LogFormat("Ad close {0}", Info());
  SetStatus(StatusEnum::Empty);
  OnCloseEvent.Raise(*this);
  InvokCallback();
  if (!_isDestroy) Loading();
}

void AdvertisingModuleElement::Destroy() {
  if (_isDestroy) return;
  if (!_started) {
    // Nothing of it is at the service yet; its callbacks stay ignored.
    _isDestroy = true;
    return;
  }
  engine::DebugLogger::LogFormat("Ad call destroy {0}", Info());
  if (Advertising* ad = _ad.Get()) {
    ad->StopRoutine(_waitLoadingCor);
    ad->StopRoutine(_waitTimeoutReloadingCor);
  }
  _ad.Reset();
  CallDrop();
  CallDestroy();
  _isDestroy = true;
  // Nothing is reported after destruction: the waiting request's owner may be gone too.
  _onShowEndEvent = nullptr;
}

}  // namespace game
