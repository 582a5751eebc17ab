// The local mediation service on its own: callbacks only from its tick, the window's overlay
// that can be closed only once the countdown is over, and a reward only for a video watched to
// the end.

#include "services/mediation/LocalMediationService.h"

#include <gtest/gtest.h>

#include "engine/ui/UIButton.h"
#include "services/mediation/MediationServiceHost.h"
#include "tests/game/ads/AdsFixture.h"

namespace services::mediation {
namespace {

using testing_support::AdsWorld;

// Turns the four rewarded-ad events of the SDK into one ordered list of strings such as
// "loaded:r", so a test can compare both which callbacks came and in what order. The handlers hold
// `this`, so a copy or a moved object would still record into the original.
struct ServiceCallbacks {
  explicit ServiceCallbacks(IMediationSdk& sdk) {
    auto record = [this](const char* what) {
      return [this, what](const std::string& id) { events.push_back(std::string(what) + ":" + id); };
    };
    subscriptions.push_back(sdk.Rewarded.OnAdLoadedEvent.Subscribe(record("loaded")));
    subscriptions.push_back(sdk.Rewarded.OnAdReceivedRewardEvent.Subscribe(record("reward")));
    subscriptions.push_back(sdk.Rewarded.OnAdHiddenEvent.Subscribe(record("hidden")));
    subscriptions.push_back(sdk.Rewarded.OnAdDisplayFailedEvent.Subscribe(record("failed")));
  }
  // Declared before `subscriptions`, so it is destroyed after them.
  std::vector<std::string> events;
  std::vector<engine::Subscription> subscriptions;
};

// An ads world with the service under test attached to it. The base is built first, so `world`
// already exists when the constructor attaches the service.
struct ServiceWorld : AdsWorld {
  explicit ServiceWorld(MediationBehaviour behaviour) : service(behaviour) { service.Attach(*world); }
  // Members are destroyed before the base class, so without this reset the service would be gone
  // while the world it is attached to still stood.
  ~ServiceWorld() { world.reset(); }
  // Looked up afresh on each call. The tests use the result unchecked, so the host has to be there
  // even while no ad is shown.
  MediationServiceHost* Host() { return world->FindObjectOfType<MediationServiceHost>(); }
  LocalMediationService service;
};

TEST(LocalMediationServiceTest, InTheWindowARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  MediationBehaviour behaviour;
  behaviour.interactive = true;
  ServiceWorld ads(behaviour);
  ServiceCallbacks callbacks(ads.service);
  ads.service.LoadRewardedAd("r");
  EXPECT_TRUE(callbacks.events.empty()) << "never inside the call";
  // The extra 0.1 carries the clock past the latency, so the check does not hang on the exact
  // frame.
  ads.Step(behaviour.loadLatency + 0.1);
  ASSERT_EQ(callbacks.events, std::vector<std::string>{"loaded:r"});
  ads.service.ShowRewardedAd("r", {}, {});
  EXPECT_FALSE(ads.service.IsRewardedAdReady("r")) << "the ad on screen is used up";
  ads.Step(1.0);
  EXPECT_EQ(ads.Host()->CloseButton(), nullptr) << "no close button during the countdown";
  ads.service.CloseShownAd();
  EXPECT_EQ(ads.service.ShownAd(), "r") << "closing early is not possible";
  // With the 1.0 already played this passes the full length, so the countdown is over whatever the
  // rounding of frames.
  ads.Step(behaviour.rewardedLength);
  engine::UIButton* close = ads.Host()->CloseButton();
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(callbacks.events.size(), 1u) << "an interactive ad waits for its viewer";
  close->Click();
  // The click alone reports nothing to the test; the reward and the hidden event are expected
  // after the next frame, in that order.
  ads.Step(AdsWorld::FRAME);
  EXPECT_EQ(callbacks.events, (std::vector<std::string>{"loaded:r", "reward:r", "hidden:r"}));
  ads.Step(AdsWorld::FRAME);
  EXPECT_EQ(ads.Host()->CloseButton(), nullptr) << "the overlay is gone";
}

TEST(LocalMediationServiceTest, HeadlessAnAdClosesItselfAfterItsLength) {
  MediationBehaviour behaviour;
  // The fault doubles the reward event but not the hidden one, which still comes last.
  behaviour.faults.rewardTwice = true;
  ServiceWorld ads(behaviour);
  ServiceCallbacks callbacks(ads.service);
  ads.service.LoadRewardedAd("r");
  ads.Step(behaviour.loadLatency + 0.1);
  ads.service.ShowRewardedAd("r", {}, {});
  ads.Step(behaviour.rewardedLength - 0.5);
  EXPECT_EQ(ads.service.ShownAd(), "r");
  // The two steps add up to the length plus 0.5, so the ad is checked once on each side of its
  // end.
  ads.Step(1.0);
  EXPECT_EQ(callbacks.events, (std::vector<std::string>{"loaded:r", "reward:r", "reward:r", "hidden:r"}));
  EXPECT_TRUE(ads.service.ShownAd().empty());
}

TEST(LocalMediationServiceTest, EveryUnitIsReportedUnderItsOwnIdentifierHoweverManyThereAre) {
  MediationBehaviour behaviour;
  ServiceWorld ads(behaviour);
  ServiceCallbacks callbacks(ads.service);
  // More units than the service has room made for, one with a long identifier among them.
  const std::vector<std::string> ids = {
      "r1", "0000000000000002",
      "a-rather-long-unit-identifier-of-the-ad-network-beyond-sixty-four-characters", "r4", "r5",
      "r6"};
  // All six loads are requested before any time passes, so one latency covers them, and the events
  // must come in the order of the requests.
  for (const std::string& id : ids) ads.service.LoadRewardedAd(id);
  ads.Step(behaviour.loadLatency + 0.1);
  std::vector<std::string> loaded;
  for (const std::string& id : ids) loaded.push_back("loaded:" + id);
  EXPECT_EQ(callbacks.events, loaded);
  ads.service.ShowRewardedAd(ids[2], {}, {});
  EXPECT_EQ(ads.service.ShownAd(), ids[2]);
  ads.Step(behaviour.rewardedLength + 0.1);
  EXPECT_EQ(callbacks.events.back(), "hidden:" + ids[2]);
  // Only the ad shown is used up; the other five stay ready.
  for (const std::string& id : ids) {
    EXPECT_EQ(ads.service.IsRewardedAdReady(id), id != ids[2]) << id;
  }
}

TEST(LocalMediationServiceTest, InitNeverNeverReportsAndAStaleAdIsNotReady) {
  MediationBehaviour behaviour;
  behaviour.faults.initNever = true;
  behaviour.faults.expire = true;
  ServiceWorld ads(behaviour);
  int initialized = 0;
  engine::Subscription onInit = ads.service.OnSdkInitializedEvent.Subscribe(
      [&](const SdkConfiguration&) { ++initialized; });
  ads.service.InitializeSdk();
  // Loading is expected to work although initialization never reports.
  ads.service.LoadInterstitial("i");
  ads.Step(behaviour.loadLatency + 0.1);
  EXPECT_TRUE(ads.service.IsInterstitialReady("i"));
  // The ad loaded during the previous step, so its age now exceeds `expireAfter` by what was left
  // of the 0.1.
  ads.Step(behaviour.expireAfter);
  EXPECT_FALSE(ads.service.IsInterstitialReady("i"));
  ads.Step(60.0);
  EXPECT_EQ(initialized, 0);
}

}  // namespace
}  // namespace services::mediation
