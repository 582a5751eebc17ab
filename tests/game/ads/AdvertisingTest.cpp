// The facade: the spacing rule, its answers without a registered facade, TryShow's report, the
// flag, a second facade, and the placements the rewarded unit shares.

#include "game/ads/Advertising.h"

#include <gtest/gtest.h>

#include "tests/game/ads/AdsFixture.h"

namespace game {
namespace {

using testing_support::AdsWorld;
using testing_support::CallbackLog;
using testing_support::INTERSTITIAL_ID;
using testing_support::REWARDED_ID;
using UnitStatus = AdvertisingModuleElement::StatusEnum;
using StatusReady = Advertising::StatusReady;
using Type = Advertising::Type;
using Placement = Advertising::Placement;

// These are the placements held back by the ten-second rule. Level_Win_Boss is left out because an
// interstitial there is Ready straight after launch, as the first test checks.
constexpr Placement SPACED[] = {Placement::Level_Replay, Placement::Level_Win, Placement::Level_Leave};

TEST(AdvertisingTest, InterstitialsWaitTenSecondsAfterLaunchAndAfterEachClose) {
  AdsWorld ads;
  ads.InitializedFacade();
  for (Placement placement : SPACED) {
    EXPECT_EQ(Advertising::ChackedTimer(Type::Interstitial, placement), StatusReady::WaitTimer)
        << Advertising::Name(placement);
  }
  // Nothing has been stepped past the wait yet, so Ready here comes from the exemption of this
  // placement and not from elapsed time.
  EXPECT_EQ(Advertising::ChackedTimer(Type::Interstitial, Placement::Level_Win_Boss), StatusReady::Ready);
  EXPECT_EQ(Advertising::ChackedTimer(Type::Rewarded, Placement::Level_Replay), StatusReady::Ready)
      << "rewarded ads are never spaced, loaded or not";
  ads.Step(10.05);
  for (Placement placement : SPACED) {
    EXPECT_EQ(Advertising::ChackedTimer(Type::Interstitial, placement), StatusReady::Ready);
  }

  // A rewarded ad's close restarts the spacing of interstitials too.
  ads.sdk.Rewarded.OnAdLoadedEvent.Raise(REWARDED_ID);
  // The loaded event goes to the module, while this set is what the fake SDK consults for
  // readiness. The TryShow test gets a true answer from the set alone.
  ads.sdk.ready.insert(REWARDED_ID);
  Advertising::Show(Type::Rewarded, Placement::Level_Continue, {});
  ads.sdk.Rewarded.OnAdHiddenEvent.Raise(REWARDED_ID);
  // No frame runs between the close and this read, so the two times can be compared exactly
  // instead of within a tolerance.
  const double closed = engine::Time::timeAsDouble();
  EXPECT_EQ(Advertising::Instance()->LastCloseTime(), closed);
  // The two steps bracket the limit: the first stops two frames short of ten seconds after the
  // close, and the second adds three frames, which ends one frame past it.
  ads.Step(10.0 - 2 * AdsWorld::FRAME);
  EXPECT_EQ(Advertising::ChackedTimer(Type::Interstitial, Placement::Level_Leave), StatusReady::WaitTimer);
  ads.Step(3 * AdsWorld::FRAME);
  EXPECT_EQ(Advertising::ChackedTimer(Type::Interstitial, Placement::Level_Leave), StatusReady::Ready);
}

// The world is built without InitializedFacade, so each static call has to take its path for a
// null instance.
TEST(AdvertisingTest, WithoutAFacadeEveryOperationLogsAndAnswersSafely) {
  AdsWorld ads;
  // Messages logged while the world was built are dropped, because the error list is compared
  // whole at the end.
  ads.log.Clear();
  CallbackLog log;
  Advertising::StartLoading(Placement::Level_Continue);
  EXPECT_FALSE(Advertising::TryShow(Type::Interstitial, Placement::Level_Replay));
  Advertising::Show(Type::Rewarded, Placement::Level_Continue, log.Callback());
  Advertising::Hide(Type::Banner, Placement::Level_Banner, log.Callback());
  EXPECT_FALSE(Advertising::IsReady(Type::Interstitial, Placement::Level_Replay));
  EXPECT_EQ(Advertising::ChackedTimer(Type::Rewarded, Placement::Level_Continue), StatusReady::NotReady);
  EXPECT_EQ(Advertising::GetStatus(Type::Rewarded, Placement::Level_Continue), UnitStatus::Empty);
  // The fallback date lies a hundred years back, so in 2030 it would read 1930. Only the year is
  // compared, not the exact moment.
  EXPECT_EQ(Advertising::GetLastTimeShow(Placement::Level_Replay).Year(), engine::DateTime::Now().Year() - 100);
  EXPECT_TRUE(log.answers.empty()) << "no callback: the screens never wait without a facade";
  // One error is expected for each call above, in call order. A call added to this test needs its
  // entry at the same position.
  EXPECT_EQ(ads.log.Errors(),
            (std::vector<std::string>{"Ad, StartLoading, instance is null!", "Ad, TryShow, instance is null!",
                                      "Ad, Show, instance is null!", "Ad, Hide, instance is null!",
                                      "Ad, IsReady, instance is null!", "Ad, ChackedTimer, instance is null!",
                                      "Ad, GetStatus, instance is null!", "Ad, GetLastTimeShow, instance is null!"}));
}

TEST(AdvertisingTest, TryShowReportsItsAnswerAndFullScreenEventsDriveTheFlag) {
  AdsWorld ads;
  ads.InitializedFacade();
  // Declared before the subscription, so the vector outlives the handler that writes to it by
  // reference.
  std::vector<std::tuple<Type, Placement, bool>> reports;
  engine::Subscription onTry = Advertising::OnTryShow.Subscribe(
      [&](Type type, Placement placement, bool ready) { reports.emplace_back(type, placement, ready); });
  EXPECT_FALSE(Advertising::TryShow(Type::Interstitial, Placement::Level_Replay));
  ads.sdk.ready.insert(INTERSTITIAL_ID);
  // A true answer raises the flag by itself, before Show is called.
  EXPECT_TRUE(Advertising::TryShow(Type::Interstitial, Placement::Level_Leave));
  EXPECT_TRUE(Advertising::IsShowAdvertising());
  Advertising::Show(Type::Interstitial, Placement::Level_Leave, {});
  // The rewarded unit was never made ready, so this answer is false and takes the flag down while
  // the interstitial is still showing.
  EXPECT_FALSE(Advertising::TryShow(Type::Rewarded, Placement::Level_Continue));
  EXPECT_FALSE(Advertising::IsShowAdvertising()) << "a not-ready answer clears it, ad on screen or not";
  // The flag is already down here, so this checks that a failed display does not raise it again.
  ads.sdk.Interstitial.OnAdDisplayFailedEvent.Raise(INTERSTITIAL_ID);
  EXPECT_FALSE(Advertising::IsShowAdvertising());
  // The three TryShow calls make the three reports, the refused ones included, and Show adds none.
  // Index 1 is therefore the accepted Level_Leave request.
  EXPECT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[1], std::make_tuple(Type::Interstitial, Placement::Level_Leave, true));
}

TEST(AdvertisingTest, ASecondFacadeRemovesItselfAndTheFirstKeepsItsModuleAndTiming) {
  AdsWorld ads;
  Advertising* first = ads.InitializedFacade();
  // This puts the close well after launch, so a second facade that set the timing back to its
  // launch value would fail the comparison below.
  ads.Step(12.0);
  ads.sdk.ready.insert(INTERSTITIAL_ID);
  Advertising::Show(Type::Interstitial, Placement::Level_Replay, {});
  ads.sdk.Interstitial.OnAdHiddenEvent.Raise(INTERSTITIAL_ID);
  const double closed = first->LastCloseTime();
  int initializations = 0;
  // Subscribed after the first facade has initialised, so the counter could only rise through the
  // second one.
  engine::Subscription onInit = Advertising::ModuleInitilizationEvent.Subscribe([&] { ++initializations; });
  ads.AddFacade();
  ads.Step(AdsWorld::FRAME);
  EXPECT_EQ(Advertising::Instance(), first);
  EXPECT_EQ(first->LastCloseTime(), closed);
  // The single call is the first facade's own.
  EXPECT_EQ(ads.sdk.Count("InitializeSdk"), 1);
  EXPECT_EQ(initializations, 0);
  EXPECT_EQ(Advertising::GetStatus(Type::Interstitial, Placement::Level_Replay), UnitStatus::Loading);
}

TEST(AdvertisingTest, FiveRewardedPlacementsShareOneUnit) {
  AdsWorld ads;
  ads.InitializedFacade();
  ads.sdk.Rewarded.OnAdLoadedEvent.Raise(REWARDED_ID);
  ads.sdk.ready.insert(REWARDED_ID);
  const Placement shared[] = {Placement::Level_Continue, Placement::Menu_Upgrade, Placement::Menu_Offline_Coin,
                              Placement::Menu_Free_Pack_Currency, Placement::Menu_Free_Pack_Chest};
  for (Placement placement : shared) EXPECT_TRUE(Advertising::IsReady(Type::Rewarded, placement));
  // Starts as a placement outside the shared list, so an event that never came could not pass for
  // a correct one.
  Placement shownAt = Placement::Level_Replay;
  engine::Subscription onShow = AdvertisingModuleElement::OnShowEvent.Subscribe(
      [&](AdvertisingModuleElement& unit) { shownAt = unit.Placement(); });
  Advertising::Show(Type::Rewarded, Placement::Menu_Upgrade, {});
  EXPECT_EQ(shownAt, Placement::Menu_Upgrade);
  // The unit is shown for Menu_Upgrade, yet its status reads Show through every placement that
  // shares it. The interstitial unit keeps its own status.
  for (Placement placement : shared) EXPECT_EQ(Advertising::GetStatus(Type::Rewarded, placement), UnitStatus::Show);
  EXPECT_EQ(Advertising::GetStatus(Type::Interstitial, Placement::Level_Replay), UnitStatus::Loading);
  EXPECT_EQ(Advertising::GetStatus(Type::Rewarded, Placement::Level_Reroll_Bonus), UnitStatus::Empty)
      << "a placement without a unit";
}

}  // namespace
}  // namespace game
