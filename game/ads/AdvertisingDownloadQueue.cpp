/*
 * Listens to the load event shared by all units and ignores rewarded and banner loads.
 */
#include "game/ads/AdvertisingDownloadQueue.h"

#include "engine/World.h"
#include "game/ads/Advertising.h"

namespace game {

void AdvertisingDownloadQueue::Awake() {
  _onLoaded = AdvertisingModuleElement::OnLoadedEvent.Subscribe(
      [this](AdvertisingModuleElement& element) { OnLoaded(element); });
}

void AdvertisingDownloadQueue::OnLoaded(AdvertisingModuleElement& element) {
  if (element.Type() != Advertising::Type::Interstitial) return;
  // Unsubscribing before StartLoading keeps a further interstitial load from running this again.
  _onLoaded.Reset();
  Advertising::StartLoading(Advertising::Placement::Level_Continue);
  engine::Destroy(this);
}

}  // namespace game
