/*
 * Adds the four component types of the advertising layer to the registry it is given, in a single
 * Register call.
 */
#include "game/ads/AdsComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/ads/Advertising.h"
#include "game/ads/AdvertisingDownloadQueue.h"
#include "game/ads/PrivacyPolicy.h"
#include "game/ads/TestShowAd.h"

namespace game {

void RegisterAdsComponents(engine::ComponentRegistry& registry) {
  registry.Register<Advertising, AdvertisingDownloadQueue, TestShowAd, PrivacyPolicy>();
}

}  // namespace game
