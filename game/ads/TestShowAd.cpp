/*
 * Requests an interstitial for Level_Replay through the static Advertising::Show and logs the
 * callback's bool as True or False.
 */
#include "game/ads/TestShowAd.h"

#include <string>

#include "engine/Log.h"
#include "game/ads/Advertising.h"

namespace game {

void TestShowAd::Show() {
  Advertising::Show(Advertising::Type::Interstitial, Advertising::Placement::Level_Replay,
                    [](bool earned) {
                      engine::Debug::Log(std::string("Result Show: ") + (earned ? "True" : "False"));
                    });
}

}  // namespace game
