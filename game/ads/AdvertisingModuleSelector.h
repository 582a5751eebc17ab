#pragma once
// Picks the ad module for the facade: the one over the mediation SDK installed for this run,
// with the SDK key and unit identifiers of the content's settings.

#include <functional>
#include <memory>

#include "engine/Ref.h"
#include "engine/WorldLocal.h"
#include "game/ads/IAdvertisingModuleBase.h"

namespace game {

class Advertising;

class AdvertisingModuleSelector {
 public:
  using SelectedCallback = std::function<void(std::unique_ptr<IAdvertisingModuleBase>)>;

  // Creates the module and hands it to `callback` at once.
  static void SelectedModule(Advertising& advertising, SelectedCallback callback);

 private:
  static inline engine::WorldLocal<engine::Ref<Advertising>> _ad;
  static inline engine::WorldLocal<SelectedCallback> _callback;
};

}  // namespace game
