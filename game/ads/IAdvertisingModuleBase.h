#pragma once
// What the facade asks of an ad module: start the mediation service, and forward the facade's
// calls to the unit of a placement. Units are looked up by placement alone; the type only
// appears in trace lines.

#include <functional>
#include <memory>

#include "engine/Culture.h"
#include "game/ads/AdvertisingModuleElement.h"
#include "game/ads/AdvertisingTypes.h"

namespace game {

class Advertising;

class IAdvertisingModuleBase {
 public:
  using Type = AdvertisingEnums::Type;
  using Placement = AdvertisingEnums::Placement;
  using CallbackShowDelegate = AdvertisingModuleElement::CallbackShowDelegate;

  virtual ~IAdvertisingModuleBase() = default;

  virtual AdvertisingEnums::Systems NameSystem() const = 0;
  // Starts the service; `completion` runs once the units exist (at once or much later).
  virtual void Initialization(Advertising& advertising, std::function<void()> completion) = 0;
  virtual void StartLoading(Placement placement) = 0;
  virtual void Show(Type type, Placement placement, CallbackShowDelegate callback) = 0;
  virtual void Hide(Type type, Placement placement, CallbackShowDelegate callback) = 0;
  virtual bool IsRedy(Type type, Placement placement) = 0;
  virtual engine::DateTime GetLastTimeShow(Placement placement) = 0;
  virtual AdvertisingModuleElement::StatusEnum GetStatus(Type type, Placement placement) = 0;
  // Stops using the service and destroys every unit; the module is not used again.
  virtual void Destroy() = 0;
  // The SDK's own view of its units and networks, for a tester (the tuning panel).
  virtual void ShowMediationDebugger() = 0;
};

}  // namespace game
