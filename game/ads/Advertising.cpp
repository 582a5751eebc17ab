/*
 * Routes the game's static ad requests to one registered component and on to the ad module it
 * owns. Start claims the registration, subscribes to the ad units' events and requests a module;
 * until OnModuleSelected receives it, requests get fixed answers. Results come back as unit
 * events, which the handlers turn into the shared showing flag and the time of the last close.
 * ChackedTimer reads that time, so spacing follows closes, not calls to Show.
 */
#include "game/ads/Advertising.h"

#include <string>

#include "engine/DebugLogger.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/ads/AdvertisingModuleSelector.h"

namespace game {
namespace {

using StatusEnum = AdvertisingModuleElement::StatusEnum;

// The registered facade with a module; logs the error line of `operation` when there is none.
Advertising* Registered(const char* operation) {
  Advertising* instance = Advertising::Instance();
  // Only the facade is checked here; its module may still be missing, so callers that use the
  // module test it themselves.
  if (!instance) engine::Debug::LogError(std::string("Ad, ") + operation + ", instance is null!");
  return instance;
}

}  // namespace

Advertising::~Advertising() = default;

void Advertising::Start() {
  if (*_instance) {
    // A second facade (the first scene loaded again): the first keeps its module and timing.
    engine::Destroy(this);
    return;
  }
  // The events are shared by all units, and subscribing comes before the module is requested so
  // that none raised during its setup is missed.
  _onShow = AdvertisingModuleElement::OnShowEvent.Subscribe(
      [this](AdvertisingModuleElement& element) { OnShow(element); });
  _onFailShow = AdvertisingModuleElement::OnFailShowEvent.Subscribe(
      [this](AdvertisingModuleElement& element) { OnFailShow(element); });
  _onFailShowNotReady = AdvertisingModuleElement::OnFailShowNotReadyEvent.Subscribe(
      [this](AdvertisingModuleElement& element) { OnFailShow(element); });
  _onClose = AdvertisingModuleElement::OnCloseEvent.Subscribe(
      [this](AdvertisingModuleElement& element) { OnClose(element); });
  *_instance = engine::Ref<Advertising>(this);
  *_isShowAdvertising = false;
  AdvertisingModuleSelector::SelectedModule(
      *this, [this](std::unique_ptr<IAdvertisingModuleBase> module) {
        OnModuleSelected(std::move(module));
      });
  engine::DontDestroyOnLoad(&gameObject());
}

void Advertising::OnDestroy() {
  // A duplicate that removed itself in Start ends up here too; without this check it would clear
  // the first facade's registration.
  if (_instance->Get() != this) return;
  _onShow.Reset();
  _onFailShow.Reset();
  _onFailShowNotReady.Reset();
  _onClose.Reset();
  // The subscriptions are already gone, so events raised while the module shuts down no longer
  // reach the handlers.
  if (_advertisingModule) _advertisingModule->Destroy();
  _advertisingModule.reset();
  _instance->Reset();
  *_isShowAdvertising = false;
}

void Advertising::OnModuleSelected(std::unique_ptr<IAdvertisingModuleBase> module) {
  _advertisingModule = std::move(module);
  if (!_advertisingModule) return;
  const std::string name(Name(_advertisingModule->NameSystem()));
  engine::DebugLogger::LogFormat("Ad selected module: {0}", name);
  // Initialization may finish after the facade is gone; the reference then tests false and the
  // event is not raised.
  engine::Ref<Advertising> self(this);
  _advertisingModule->Initialization(*this, [self, name] {
    if (!self) return;
    engine::DebugLogger::LogFormat("Ad Initialized completed module: {0}", name);
    ModuleInitilizationEvent.Raise();
  });
}

void Advertising::OnShow(AdvertisingModuleElement& element) {
  if (element.Type() == Type::Banner) return;
  *_isShowAdvertising = true;
}

void Advertising::OnFailShow(AdvertisingModuleElement& element) {
  // The close time stays as it was, so a failed show does not delay the next interstitial.
  if (element.Type() == Type::Banner) return;
  *_isShowAdvertising = false;
}

void Advertising::OnClose(AdvertisingModuleElement& element) {
  if (element.Type() == Type::Banner) return;
  // A unit raises its close event before it answers the show callback, so the callback already
  // finds the new time and a cleared flag.
  _lastTimeShow = engine::Time::timeAsDouble();
  *_isShowAdvertising = false;
}

void Advertising::StartLoading(Placement placement) {
  Advertising* instance = Registered("StartLoading");
  if (!instance || !instance->_advertisingModule) return;
  instance->_advertisingModule->StartLoading(placement);
}

bool Advertising::TryShow(Type type, Placement placement) {
  Advertising* instance = Registered("TryShow");
  if (!instance) return false;
  // A missing module counts as not ready. The flag is stored before OnTryShow is raised, so its
  // handlers read the new value.
  const bool ready = instance->_advertisingModule &&
                     instance->_advertisingModule->IsRedy(type, placement);
  *_isShowAdvertising = ready;
  OnTryShow.Raise(type, placement, ready);
  return ready;
}

void Advertising::Show(Type type, Placement placement, CallbackShowDelegate callback) {
  Advertising* instance = Registered("Show");
  if (!instance) return;
  if (!instance->_advertisingModule) {
    // Not selected yet: the answer of a module that has not initialized.
    if (callback) callback(false);
    return;
  }
  instance->_advertisingModule->Show(type, placement, std::move(callback));
}

void Advertising::Show(Type type, Placement placement, engine::Component& owner,
                       CallbackShowDelegate callback) {
  Show(type, placement, [alive = engine::Ref<engine::Component>(&owner), callback = std::move(callback)](bool earned) {
    if (alive && callback) callback(earned);
  });
}

void Advertising::Hide(Type type, Placement placement, CallbackShowDelegate callback) {
  Advertising* instance = Registered("Hide");
  if (!instance) return;
  if (!instance->_advertisingModule) {
    if (callback) callback(false);
    return;
  }
  instance->_advertisingModule->Hide(type, placement, std::move(callback));
}

bool Advertising::IsReady(Type type, Placement placement) {
  Advertising* instance = Registered("IsReady");
  return instance && instance->_advertisingModule &&
         instance->_advertisingModule->IsRedy(type, placement);
}

Advertising::StatusReady Advertising::ChackedTimer(Type type, Placement placement) {
  Advertising* instance = Registered("ChackedTimer");
  if (!instance) return StatusReady::NotReady;
  // These skip the wait, though a rewarded ad's close still restarts it for later interstitials.
  if (type == Type::Rewarded || placement == Placement::Level_Win_Boss) return StatusReady::Ready;
  // Full precision: a float clock would blur the edge of the interval late in a long session.
  const double since = engine::Time::timeAsDouble() - instance->_lastTimeShow;
  // Strictly greater: after a close at 50.0, a check at 60.0 still gives WaitTimer and one at 60.5
  // gives Ready. Before any close the stored time is 0, so the first 10 game seconds wait as well.
  return since > static_cast<double>(INTERVAL_SHOW) ? StatusReady::Ready : StatusReady::WaitTimer;
}

AdvertisingModuleElement::StatusEnum Advertising::GetStatus(Type type, Placement placement) {
  Advertising* instance = Registered("GetStatus");
  if (!instance || !instance->_advertisingModule) return StatusEnum::Empty;
  return instance->_advertisingModule->GetStatus(type, placement);
}

engine::DateTime Advertising::GetLastTimeShow(Placement placement) {
  Advertising* instance = Registered("GetLastTimeShow");
  if (!instance || !instance->_advertisingModule) return AdvertisingEnums::NoShowTime();
  return instance->_advertisingModule->GetLastTimeShow(placement);
}

void Advertising::ShowMediationDebugger() {
  // Instance is used directly, so a missing facade is passed over without an error line.
  if (Advertising* advertising = Instance(); advertising && advertising->_advertisingModule) {
    advertising->_advertisingModule->ShowMediationDebugger();
  }
}

}  // namespace game
