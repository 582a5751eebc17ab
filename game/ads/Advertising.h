#pragma once
// The one entry point through which the game asks for ads. A screen asks ChackedTimer whether an
// ad may be shown at a placement; on Ready it calls TryShow (availability report, sets
// IsShowAdvertising) and then Show with a callback that ends its waiting state; on NotReady or
// WaitTimer it goes on without the ad.
//
// The facade is a component of the first scene that survives scene changes; the first one to
// start registers itself and owns the ad module (chosen by AdvertisingModuleSelector), a later copy
// removes itself. It also hosts the timed routines of the ad units. Every operation is static
// and acts on the registered facade; without one it logs an error and gives a fixed answer.
// Game time below is the scaled game clock in seconds.

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Culture.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/WorldLocal.h"
#include "game/ads/AdvertisingModuleElement.h"
#include "game/ads/AdvertisingTypes.h"
#include "game/ads/IAdvertisingModuleBase.h"

namespace game {

class Advertising : public engine::Component, public AdvertisingEnums {
 public:
  using CallbackShowDelegate = AdvertisingModuleElement::CallbackShowDelegate;

  // Minimum game time between the close of a full-screen ad and the next interstitial.
  static constexpr float INTERVAL_SHOW = 10.0f;
  // Declared with the facade; the retry timing of a unit is its own (AdvertisingModuleElement).
  static constexpr float TIMEROUT_START_RELOADING = 11.0f;
  static constexpr float TIME_OUT_LOADING = 30.0f;

  static void StartLoading(Placement placement);
  // Asks the unit whether it can show now, stores the answer in IsShowAdvertising and raises
  // OnTryShow(type, placement, ready).
  static bool TryShow(Type type, Placement placement);
  // The callback later gets one bool: true when a rewarded ad earned its reward.
  static void Show(Type type, Placement placement, CallbackShowDelegate callback);
  // The same for a callback that belongs to a component (a screen): once the owner is destroyed
  // the callback is dropped instead of called.
  static void Show(Type type, Placement placement, engine::Component& owner, CallbackShowDelegate callback);
  static void Hide(Type type, Placement placement, CallbackShowDelegate callback);
  static bool IsReady(Type type, Placement placement);
  // The spacing rule only; it does not look at the unit's load state.
  static StatusReady ChackedTimer(Type type, Placement placement);
  static AdvertisingModuleElement::StatusEnum GetStatus(Type type, Placement placement);
  static engine::DateTime GetLastTimeShow(Placement placement);
  // Opens the ad SDK's mediation debugger, once a module is chosen.
  static void ShowMediationDebugger();
  // True while an interstitial or rewarded ad is about to be shown or on screen.
  static bool IsShowAdvertising() { return *_isShowAdvertising; }

  // The registered facade, or nullptr.
  static Advertising* Instance() { return _instance->Get(); }
  // The game time the last interstitial or rewarded ad closed; 0 before any.
  double LastCloseTime() const { return _lastTimeShow; }

  // Raised once the ad module has finished initializing.
  static inline engine::WorldEvent<> ModuleInitilizationEvent;
  // Raised by every TryShow, after the readiness check.
  static inline engine::WorldEvent<Type, Placement, bool> OnTryShow;

  ~Advertising() override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnModuleSelected(std::unique_ptr<IAdvertisingModuleBase> module);
  void OnShow(AdvertisingModuleElement& element);
  void OnFailShow(AdvertisingModuleElement& element);
  void OnClose(AdvertisingModuleElement& element);

  // One of each per world.
  static inline engine::WorldLocal<engine::Ref<Advertising>> _instance;
  static inline engine::WorldLocal<bool> _isShowAdvertising;

  std::unique_ptr<IAdvertisingModuleBase> _advertisingModule;
  double _lastTimeShow = 0.0;  // game seconds, full precision
  engine::Subscription _onShow;
  engine::Subscription _onFailShow;
  engine::Subscription _onFailShowNotReady;
  engine::Subscription _onClose;
};

}  // namespace game
