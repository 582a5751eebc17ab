#pragma once
// One ad unit of the mediation service: one unit identifier, one ad type, one life cycle of
// loading, showing, closing and reloading. The base holds what does not depend on the service
// (the status machine, the retry back-off, the pending completion callback, the stored time of
// the last show, the unit events); a concrete class per ad type calls the service and forwards
// the service's callbacks to the entry points below.
//
// Status: Init -> Loading -> Loaded -> Show -> Empty -> Loading ...; a failed load goes to
// Timeout and the reload watcher retries after 2^min(retryAttempt, 6) s of real time.
// Completion callback: after Show(placement, callback) the callback is called exactly once,
// with Earned, at the first of: not ready (before Show returns), a display failure, the close,
// or the show guard running out; it is dropped when the unit is destroyed without being called.
// The unit's routines run on the facade component, so they stop with it.
//
// A unit is made ahead of play (its texts, its subscriptions, room for its stored time) and
// started when the service is ready; until Start it ignores the service's callbacks, and a unit
// destroyed before it started leaves the service alone.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Culture.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/WorldLocal.h"
#include "game/ads/AdvertisingTypes.h"

namespace game {

class Advertising;

class AdvertisingModuleElement {
 public:
  enum class StatusEnum : int32_t { Init = 0, Loading = 1, Loaded = 2, Show = 3, Timeout = 4, Empty = 5 };
  enum class StatusResultEnum : int32_t { Watched = 0, Clicked = 1, Canceled = 2 };

  using BaseAdElementDelegate = std::function<void(AdvertisingModuleElement&)>;
  using CallbackShowDelegate = std::function<void(bool earned)>;

  // Real seconds an ad may stay on screen without the service reporting its close or a display
  // failure; after that the show ends as a display failure, so that a lost close never leaves a
  // screen (and a paused game) waiting for ever.
  static constexpr double SHOW_GUARD_TIME = 120.0;
  // Seconds between two looks of the reload watcher, real time.
  static constexpr float WATCH_INTERVAL = 0.5f;
  // The back-off before the next load is 2^min(retryAttempt, MAX_RETRY_POWER) seconds.
  static constexpr int MAX_RETRY_POWER = 6;

  AdvertisingModuleElement(const AdvertisingModuleElement&) = delete;
  AdvertisingModuleElement& operator=(const AdvertisingModuleElement&) = delete;
  virtual ~AdvertisingModuleElement();

  virtual AdvertisingEnums::Type Type() const = 0;
  // Whether the service holds a loaded ad for the unit now.
  virtual bool IsReady() = 0;

  StatusEnum Status() const { return _status; }
  AdvertisingEnums::Placement Placement() const { return _placement; }
  AdvertisingEnums::Systems Systems() const { return _systems; }
  const std::string& ID() const { return _id; }
  bool Earned() const { return _earned; }
  bool Clicked() const { return _clicked; }
  bool IsDestroyed() const { return _isDestroy; }
  int RetryAttempt() const { return retryAttempt; }
  // Carried for callers; no step of the life cycle sets or reads it.
  StatusResultEnum Result() const { return _result; }
  // "Interstitial:<id>\r\nCall placement Level_Replay"
  const std::string& Info() const { return _info; }
  // The local date-time of the latest show start, as stored; 100 years back when none is.
  engine::DateTime LastTimeAvtoShow() const;
  // The preferences key of the stored last-show time.
  const std::string& TimeShowKey() const { return _timeShowKey; }

  // Starts the life cycle: the first load (at once or after the unit's delay) and the reload
  // watcher. Once only, and never after Destroy.
  void Start();
  bool Started() const { return _started; }
  // Starts a load now if the unit is still in Init: brings a delayed first load forward.
  void StartLoading();
  void Show(AdvertisingEnums::Placement placement, CallbackShowDelegate callback);
  void Hide(AdvertisingEnums::Placement placement, CallbackShowDelegate callback);
  // Stops the routines, drops the service's ad and unsubscribes; harmless when repeated.
  void Destroy();

  // Hands the pending callback Earned and clears it first, so it can never run twice.
  void InvokCallback();

  static const char* StatusName(StatusEnum status);

  // Events of every unit, one set per world: every subscriber must tolerate events of all units, banners included.
  static inline engine::WorldEvent<AdvertisingModuleElement&> OnLoadingEvent;
  static inline engine::WorldEvent<AdvertisingModuleElement&> OnLoadedEvent;
  static inline engine::WorldEvent<AdvertisingModuleElement&> OnFailToLoadEvent;
  static inline engine::WorldEvent<AdvertisingModuleElement&> OnTimeOutLoadEvent;
  static inline engine::WorldEvent<AdvertisingModuleElement&> OnShowEvent;
  static inline engine::WorldEvent<AdvertisingModuleElement&> OnCloseEvent;
  static inline engine::WorldEvent<AdvertisingModuleElement&> OnFailShowEvent;
  static inline engine::WorldEvent<AdvertisingModuleElement&> OnFailShowNotReadyEvent;
  static inline engine::WorldEvent<AdvertisingModuleElement&> OnClickEvent;
  static inline engine::WorldEvent<AdvertisingModuleElement&> OnChangeStatus;

 protected:
  // Concrete classes call Prepare() at the end of their constructor: Type() and Subscribe() are
  // virtual, so they cannot run from this base's constructor.
  AdvertisingModuleElement(std::string id, AdvertisingEnums::Systems systems,
                           Advertising* advertising, float delayLoading);
  void Prepare();

  // Subscribe to the service's callbacks for this ad type.
  virtual void Subscribe() = 0;
  // What the service needs at the start (a banner is created here).
  virtual void Initialization() {}
  virtual void CallShow() = 0;
  virtual void CallHide() {}
  virtual void CallLoading() = 0;
  // Discard whatever the service holds, before a reload and on destruction.
  virtual void CallDrop() = 0;
  virtual void CallDestroy() = 0;

  // Entry points for the service's callbacks.
  void LoadedEvent();
  void FailedToLoadEvent();
  void ShowEvent();
  void FailedShowEvent();
  void ClickEvent();
  void CloseEvent();
  void EarnedEvent();

 private:
  void SetStatus(StatusEnum status);
  void SetPlacement(AdvertisingEnums::Placement placement);
  void Loading();
  engine::Routine WaitLoading(float delay);
  engine::Routine WaitTimeoutReloading();

  std::string _id;
  std::string _timeShowKey;
  std::string _info;  // rewritten in place when the placement changes
  AdvertisingEnums::Systems _systems;
  AdvertisingEnums::Placement _placement = AdvertisingEnums::Placement::Level_Replay;
  engine::Ref<Advertising> _ad;
  float _delayLoading;
  StatusEnum _status = StatusEnum::Init;
  StatusResultEnum _result = StatusResultEnum::Watched;
  bool _earned = false;
  bool _clicked = false;
  bool _isDestroy = false;
  bool _started = false;
  CallbackShowDelegate _onShowEndEvent;
  engine::RoutineHandle _waitLoadingCor;
  engine::RoutineHandle _waitTimeoutReloadingCor;
  double _showStartTime = 0.0;  // unscaled seconds, for the show guard
  int32_t retryAttempt = 0;
};

}  // namespace game
