/*
 * Stores the facade reference and the callback per world, then calls the stored callback, which
 * takes ownership of the new module before SelectedModule returns.
 */
#include "game/ads/AdvertisingModuleSelector.h"

#include "game/ads/Advertising.h"
#include "game/ads/AppLovinAdvertisingModule.h"

namespace game {

void AdvertisingModuleSelector::SelectedModule(Advertising& advertising, SelectedCallback callback) {
  *_ad = engine::Ref<Advertising>(&advertising);
  *_callback = std::move(callback);
  (*_callback)(std::make_unique<AppLovinAdvertisingModule>(services::mediation::Sdk(),
                                                        AdvertisingSettings::FromContent()));
}

}  // namespace game
