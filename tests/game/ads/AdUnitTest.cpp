// The life cycle of an ad unit over a scripted SDK: loads, back-off, shows, rewards, guards.

#include <gtest/gtest.h>

#include <cmath>

#include "game/ads/Advertising.h"
#include "game/ads/AdvertisingDownloadQueue.h"
#include "tests/game/ads/AdsFixture.h"

namespace game {
namespace {

using testing_support::AdsWorld;
using testing_support::CallbackLog;
using testing_support::INTERSTITIAL_ID;
using testing_support::REWARDED_ID;
using UnitStatus = AdvertisingModuleElement::StatusEnum;
using Type = Advertising::Type;
using Placement = Advertising::Placement;

// Steps until the unit asks for another load; the real seconds it took (or -1 past `limit`).
double SecondsUntilNextLoad(AdsWorld& ads, const std::string& id, double limit) {
  // Only loads made after this point count, so a load that has already started is not taken for
  // the awaited one. Load times and Now both read the world's unscaled clock and can be
  // subtracted.
  const size_t loads = ads.sdk.LoadTimes(id).size();
  const double start = ads.Now();
  while (ads.Now() - start < limit) {
    ads.Step(AdsWorld::FRAME);
    if (ads.sdk.LoadTimes(id).size() > loads) return ads.sdk.LoadTimes(id).back() - start;
  }
  return -1.0;
}

TEST(AdUnitTest, FailedLoadsBackOffByPowersOfTwoUpToAMinuteAndALoadResetsIt) {
  AdsWorld ads;
  ads.InitializedFacade();
  ASSERT_EQ(ads.sdk.LoadTimes(INTERSTITIAL_ID).size(), 1u) << "the interstitial loads at once";
  // The watcher looks every half second, so a reload comes up to half a second (and a frame)
  // after its back-off.
  for (const double backOff : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 64.0, 64.0}) {
    ads.sdk.Interstitial.OnAdLoadFailedEvent.Raise(INTERSTITIAL_ID);
    EXPECT_EQ(Advertising::GetStatus(Type::Interstitial, Placement::Level_Replay), UnitStatus::Timeout);
    const double waited = SecondsUntilNextLoad(ads, INTERSTITIAL_ID, 70.0);
    // The small tolerance absorbs rounding from adding up many frame times.
    EXPECT_GE(waited, backOff - 1e-6);
    EXPECT_LE(waited, backOff + 0.55) << "back-off " << backOff;
    EXPECT_EQ(Advertising::GetStatus(Type::Interstitial, Placement::Level_Replay), UnitStatus::Loading);
  }
  ads.sdk.Interstitial.OnAdLoadedEvent.Raise(INTERSTITIAL_ID);
  ads.sdk.Interstitial.OnAdLoadFailedEvent.Raise(INTERSTITIAL_ID);
  // This is the ninth failure of the test, but the load just before it cleared the count, so the
  // wait is 2 s again, plus at most 0.55 s for the watcher. Without the reset it would be 64 s.
  EXPECT_LE(SecondsUntilNextLoad(ads, INTERSTITIAL_ID, 70.0), 2.55) << "a load resets the count";
}

TEST(AdUnitTest, ShowOnAnInitUnitAnswersFalseBeforeItsFirstLoadStarts) {
  AdsWorld ads;
  ads.InitializedFacade();
  std::vector<UnitStatus> seen;
  // The status is copied while the event is being raised, since by the time Show returns the unit
  // has moved on to loading.
  engine::Subscription notReady = AdvertisingModuleElement::OnFailShowNotReadyEvent.Subscribe(
      [&](AdvertisingModuleElement& unit) { seen.push_back(unit.Status()); });
  ASSERT_TRUE(ads.sdk.LoadTimes(REWARDED_ID).empty()) << "the rewarded unit waits 20 s";
  CallbackLog log;
  Advertising::Show(Type::Rewarded, Placement::Level_Continue, log.Callback());
  EXPECT_EQ(log.answers, std::vector<bool>{false});
  EXPECT_EQ(seen, std::vector<UnitStatus>{UnitStatus::Init}) << "subscribers see the status before the load";
  // The refused show starts the first load itself instead of leaving it to the 20 s delay.
  EXPECT_EQ(ads.sdk.LoadTimes(REWARDED_ID).size(), 1u);
  // Runs past the 20 s mark, where the delayed load would have added a second request.
  ads.Step(25.0);
  EXPECT_EQ(ads.sdk.LoadTimes(REWARDED_ID).size(), 1u) << "the delayed load finds it no longer Init";
  EXPECT_EQ(log.answers.size(), 1u);
}

TEST(AdUnitTest, StartLoadingBringsOnlyTheFirstLoadForward) {
  AdsWorld ads;
  ads.InitializedFacade();
  ads.Step(5.0);
  // Another placement of the same rewarded unit, so it is this unit's load that starts after 5 s
  // instead of 20.
  Advertising::StartLoading(Placement::Menu_Upgrade);
  ASSERT_EQ(ads.sdk.LoadTimes(REWARDED_ID).size(), 1u);
  // The clock now stands at about 25 s, past the original delay, and no second load has been made.
  ads.Step(20.0);
  EXPECT_EQ(ads.sdk.LoadTimes(REWARDED_ID).size(), 1u);
  ads.sdk.Rewarded.OnAdLoadedEvent.Raise(REWARDED_ID);
  Advertising::StartLoading(Placement::Level_Continue);
  ads.sdk.Rewarded.OnAdLoadFailedEvent.Raise(REWARDED_ID);
  // The unit is now in Timeout. No frame is stepped after the failure, so the back-off cannot
  // reload it either and the count shows the effect of StartLoading alone.
  Advertising::StartLoading(Placement::Level_Continue);
  EXPECT_EQ(ads.sdk.LoadTimes(REWARDED_ID).size(), 1u) << "Loaded and Timeout ignore it";
}

TEST(AdUnitTest, ASecondShowWhileOneIsOnScreenIsAnsweredAtOnceAndTheFirstAtItsClose) {
  AdsWorld ads;
  ads.InitializedFacade();
  ads.sdk.Interstitial.OnAdLoadedEvent.Raise(INTERSTITIAL_ID);
  // The fake does not link the two: the callback moves the unit to Loaded, while this set is what
  // the SDK's readiness query reads. A normal show needs both set up.
  ads.sdk.ready.insert(INTERSTITIAL_ID);
  CallbackLog first;
  CallbackLog second;
  Advertising::Show(Type::Interstitial, Placement::Level_Leave, first.Callback());
  ASSERT_EQ(Advertising::GetStatus(Type::Interstitial, Placement::Level_Leave), UnitStatus::Show);
  // A different placement, but the same unit, which is why it is refused while the first ad is on
  // screen.
  Advertising::Show(Type::Interstitial, Placement::Level_Replay, second.Callback());
  EXPECT_EQ(second.answers, std::vector<bool>{false});
  EXPECT_TRUE(first.answers.empty());
  ads.sdk.Interstitial.OnAdHiddenEvent.Raise(INTERSTITIAL_ID);
  EXPECT_EQ(first.answers, std::vector<bool>{false});
  // The close belongs to the first show alone; the refused one is not answered a second time.
  EXPECT_EQ(second.answers.size(), 1u);
  EXPECT_EQ(Advertising::GetStatus(Type::Interstitial, Placement::Level_Leave), UnitStatus::Loading)
      << "a closed unit loads again at once";
}

// What the SDK reports during one rewarded show, and what the screen's callback must hear.
struct RewardCase {
  const char* name;
  std::vector<const char*> events;
  std::vector<bool> answers;
};

TEST(AdUnitTest, AShowEndsInOneAnswerAndEarnsOnlyWhileOnScreen) {
  // The answer is fixed when the show ends, by a close or a display failure, and is true if a
  // reward came before that. A reward after the close is too late, a second reward adds nothing,
  // and further end events give no second answer.
  const RewardCase cases[] = {
      {"reward, close", {"reward", "close"}, {true}},
      {"close", {"close"}, {false}},
      {"close, late reward", {"close", "reward"}, {false}},
      {"reward twice", {"reward", "reward", "close"}, {true}},
      {"reward, display failure", {"reward", "fail"}, {true}},
      {"close, then failure and close again", {"close", "fail", "close"}, {false}},
  };
  // One world serves all the rows, so each also checks that the show before it left the unit able
  // to show again.
  AdsWorld ads;
  ads.InitializedFacade();
  auto& callbacks = ads.sdk.Rewarded;
  for (const RewardCase& test : cases) {
    callbacks.OnAdLoadedEvent.Raise(REWARDED_ID);
    // The fake removes the identifier when it shows an ad, so every row has to put it back.
    ads.sdk.ready.insert(REWARDED_ID);
    CallbackLog log;
    Advertising::Show(Type::Rewarded, Placement::Level_Continue, log.Callback());
    // Copying each entry into a std::string makes the comparisons below compare text; on the const
    // char* entries, == would compare addresses.
    for (const std::string event : test.events) {
      if (event == "reward") callbacks.OnAdReceivedRewardEvent.Raise(REWARDED_ID);
      if (event == "close") callbacks.OnAdHiddenEvent.Raise(REWARDED_ID);
      if (event == "fail") callbacks.OnAdDisplayFailedEvent.Raise(REWARDED_ID);
    }
    EXPECT_EQ(log.answers, test.answers) << test.name;
    EXPECT_FALSE(Advertising::IsShowAdvertising()) << test.name;
  }
}

TEST(AdUnitTest, ADisplayFailureWhileLoadingChangesNothing) {
  AdsWorld ads;
  ads.InitializedFacade();
  ads.sdk.ready.insert(INTERSTITIAL_ID);
  int failures = 0;
  engine::Subscription onFail = AdvertisingModuleElement::OnFailShowEvent.Subscribe(
      [&](AdvertisingModuleElement&) { ++failures; });
  // No show is in progress, so the failure must not raise the fail event, leave Loading or start
  // another load beside the one under way.
  ads.sdk.Interstitial.OnAdDisplayFailedEvent.Raise(INTERSTITIAL_ID);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(Advertising::GetStatus(Type::Interstitial, Placement::Level_Win), UnitStatus::Loading);
  EXPECT_EQ(ads.sdk.LoadTimes(INTERSTITIAL_ID).size(), 1u);
}

TEST(AdUnitTest, AShowTheSdkNeverEndsIsEndedByTheGuard) {
  AdsWorld ads;
  ads.InitializedFacade();
  ads.sdk.Rewarded.OnAdLoadedEvent.Raise(REWARDED_ID);
  ads.sdk.ready.insert(REWARDED_ID);
  CallbackLog log;
  Advertising::Show(Type::Rewarded, Placement::Level_Continue, log.Callback());
  ads.sdk.Rewarded.OnAdReceivedRewardEvent.Raise(REWARDED_ID);
  ASSERT_TRUE(Advertising::IsShowAdvertising());
  // Stops one second short of the guard time; the next step of two seconds crosses it. The reward
  // has already come in, yet the answer is held until the show ends.
  ads.Step(AdvertisingModuleElement::SHOW_GUARD_TIME - 1.0);
  EXPECT_TRUE(log.answers.empty()) << "a long ad is not cut short";
  ads.Step(2.0);
  EXPECT_EQ(log.answers, std::vector<bool>{true}) << "the reward it earned still counts";
  EXPECT_FALSE(Advertising::IsShowAdvertising());
  EXPECT_EQ(ads.sdk.Count("Drop:" + REWARDED_ID), 1) << "the SDK's ad is taken off the screen";
  // The guard finishes the show as a close would, so the unit goes straight on to its next load.
  EXPECT_EQ(Advertising::GetStatus(Type::Rewarded, Placement::Level_Continue), UnitStatus::Loading);
  ads.sdk.Rewarded.OnAdHiddenEvent.Raise(REWARDED_ID);
  EXPECT_EQ(log.answers.size(), 1u) << "a close after the guard answers no one";
}

TEST(AdUnitTest, AfterTheFacadeIsGoneNoCallbackRunsAndNothingLoads) {
  AdsWorld ads;
  Advertising* facade = ads.InitializedFacade();
  ads.sdk.Interstitial.OnAdLoadedEvent.Raise(INTERSTITIAL_ID);
  ads.sdk.ready.insert(INTERSTITIAL_ID);
  CallbackLog log;
  Advertising::Show(Type::Interstitial, Placement::Level_Replay, log.Callback());
  // Destroyed in the middle of a show, with its callback still waiting. The frame after it lets
  // the destruction take effect before the SDK reports anything.
  ads.world->Destroy(&facade->gameObject());
  ads.Step(AdsWorld::FRAME);
  // Counted after the destruction, so only loads made by a unit that outlived its facade would
  // change the number.
  const size_t loads = ads.sdk.LoadTimes(INTERSTITIAL_ID).size();
  ads.sdk.Interstitial.OnAdHiddenEvent.Raise(INTERSTITIAL_ID);
  ads.sdk.Interstitial.OnAdLoadFailedEvent.Raise(INTERSTITIAL_ID);
  // Longer than the longest back-off of 64 s, so a retry still scheduled after the failure would
  // have run by now.
  ads.Step(70.0);
  EXPECT_TRUE(log.answers.empty());
  EXPECT_EQ(ads.sdk.LoadTimes(INTERSTITIAL_ID).size(), loads);
  EXPECT_EQ(Advertising::Instance(), nullptr);
}

TEST(AdUnitTest, ACallbackWhoseOwnerIsGoneIsDropped) {
  AdsWorld ads;
  ads.InitializedFacade();
  ads.sdk.Interstitial.OnAdLoadedEvent.Raise(INTERSTITIAL_ID);
  ads.sdk.ready.insert(INTERSTITIAL_ID);
  engine::GameObject* screen = ads.world->CreateGameObject("Screen");
  // Any component can own a callback, so an empty one is enough.
  struct Screen : engine::Component {};
  engine::Component* owner = screen->AddComponent<Screen>();
  CallbackLog log;
  // This overload ties the callback to the owner. When the owner is destroyed the answer is
  // dropped, but the unit still handles the close and loads again.
  Advertising::Show(Type::Interstitial, Placement::Level_Replay, *owner, log.Callback());
  ads.world->Destroy(screen);
  ads.Step(AdsWorld::FRAME);
  ads.sdk.Interstitial.OnAdHiddenEvent.Raise(INTERSTITIAL_ID);
  EXPECT_TRUE(log.answers.empty());
  EXPECT_EQ(Advertising::GetStatus(Type::Interstitial, Placement::Level_Replay), UnitStatus::Loading)
      << "the unit goes on as usual";
}

TEST(AdUnitTest, TheFirstInterstitialLoadBringsTheRewardedLoadForward) {
  AdsWorld ads;
  // Added before the facade, so it is already there when the first interstitial load is reported.
  ads.world->CreateGameObject("Queue")->AddComponent<AdvertisingDownloadQueue>();
  ads.InitializedFacade();
  EXPECT_TRUE(ads.sdk.LoadTimes(REWARDED_ID).empty());
  ads.sdk.Interstitial.OnAdLoadedEvent.Raise(INTERSTITIAL_ID);
  // Follows within the same callback: no frame has passed, and the rewarded unit's 20 s delay is
  // far from over.
  EXPECT_EQ(ads.sdk.LoadTimes(REWARDED_ID).size(), 1u);
  ads.Step(AdsWorld::FRAME);
  EXPECT_EQ(ads.world->FindObjectOfType<AdvertisingDownloadQueue>(), nullptr) << "its work is done";
}

TEST(AdUnitTest, TheLastShowTimeIsKeptAcrossARestart) {
  AdsWorld ads;
  ads.InitializedFacade();
  const engine::DateTime before = Advertising::GetLastTimeShow(Placement::Level_Replay);
  // With nothing stored, the time reads as a hundred years ago, so a placement that was never
  // shown looks long overdue.
  EXPECT_EQ(before.Year(), engine::DateTime::Now().Year() - 100);
  ads.sdk.ready.insert(INTERSTITIAL_ID);
  const engine::DateTime now = engine::DateTime::Now();
  // The time is stored when the show starts: no close is raised here, and the callback is empty.
  Advertising::Show(Type::Interstitial, Placement::Level_Win, {});
  // Stands in for the restart: what is read next has to come from the stored preferences.
  engine::Preferences::Reload();
  const engine::DateTime stored = Advertising::GetLastTimeShow(Placement::Level_Leave);
  EXPECT_LE(std::abs(stored.SecondsSince(now)), 1.0) << "shared by the unit's placements";
  EXPECT_TRUE(engine::Preferences::HasKey(INTERSTITIAL_ID + "_time_show"));
}

TEST(AdUnitTest, ALoadedAdThatWentStaleIsReloadedWhenAShowFindsNothing) {
  AdsWorld ads;
  ads.InitializedFacade();
  ads.sdk.Interstitial.OnAdLoadedEvent.Raise(INTERSTITIAL_ID);  // but the SDK has nothing ready
  CallbackLog log;
  Advertising::Show(Type::Interstitial, Placement::Level_Replay, log.Callback());
  EXPECT_EQ(log.answers, std::vector<bool>{false});
  EXPECT_EQ(ads.sdk.Count("Drop:" + INTERSTITIAL_ID), 1);
  // The first load was made at the start. The second follows the drop within the same Show call,
  // with no back-off, because the unit had not failed to load.
  EXPECT_EQ(ads.sdk.LoadTimes(INTERSTITIAL_ID).size(), 2u);
}

}  // namespace
}  // namespace game
