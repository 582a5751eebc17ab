#pragma once
// Orders the first loads: the rewarded unit starts loading as soon as the interstitial unit has
// loaded once (rather than after its own delay), and then this component removes itself.

#include "engine/Component.h"
#include "engine/Event.h"

namespace game {

class AdvertisingModuleElement;

class AdvertisingDownloadQueue : public engine::Component {
 protected:
  void Awake() override;
  void OnDestroy() override { _onLoaded.Reset(); }

 private:
  void OnLoaded(AdvertisingModuleElement& element);

  engine::Subscription _onLoaded;
};

}  // namespace game
