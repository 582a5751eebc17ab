// The ad counters of the summary line, fed by the unit events of a scripted SDK.

#include "app/AdsSummary.h"

#include <gtest/gtest.h>

#include "tests/game/ads/AdsFixture.h"

namespace app {
namespace {

using game::Advertising;
using testing_support::AdsWorld;
using testing_support::INTERSTITIAL_ID;
using testing_support::REWARDED_ID;

TEST(AdsSummaryTest, CountsShowsEarnedRewardsAndFailures) {
  AdsWorld ads;
  ads.InitializedFacade();
  AdsSummary counters;
  auto& sdk = ads.sdk;
  sdk.ready.insert(INTERSTITIAL_ID);
  Advertising::Show(Advertising::Type::Interstitial, Advertising::Placement::Level_Replay, {});
  sdk.Interstitial.OnAdHiddenEvent.Raise(INTERSTITIAL_ID);
  sdk.Rewarded.OnAdLoadedEvent.Raise(REWARDED_ID);
  // Both passes count as shown, but only the one that raises the reward event counts as rewarded.
  // The unit is made ready again in each pass, so that each Show has an ad to play.
  for (bool rewarded : {true, false}) {
    sdk.ready.insert(REWARDED_ID);
    Advertising::Show(Advertising::Type::Rewarded, Advertising::Placement::Level_Continue, {});
    if (rewarded) sdk.Rewarded.OnAdReceivedRewardEvent.Raise(REWARDED_ID);
    sdk.Rewarded.OnAdHiddenEvent.Raise(REWARDED_ID);
  }
  Advertising::Show(Advertising::Type::Rewarded, Advertising::Placement::Level_Continue, {});  // nothing loaded
  sdk.ready.insert(INTERSTITIAL_ID);
  Advertising::Show(Advertising::Type::Interstitial, Advertising::Placement::Level_Leave, {});
  sdk.Interstitial.OnAdDisplayFailedEvent.Raise(INTERSTITIAL_ID);

  nlohmann::ordered_json summary;
  counters.AddTo(summary);
  // Of the five Show calls, three count as shown: the first interstitial and both rewarded videos.
  // The two failures are the rewarded show with nothing loaded and the interstitial whose display
  // failed. Ordered JSON keeps insertion order, so the text can be compared whole.
  EXPECT_EQ(summary.dump(), R"({"ads_shown":3,"ads_rewarded":1,"ads_failed":2})");
}

}  // namespace
}  // namespace app
