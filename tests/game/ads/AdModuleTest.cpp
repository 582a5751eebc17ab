// The module over the SDK: when it starts the SDK, the consent paths, the answers before it has
// completed, and the banner unit class.

#include <gtest/gtest.h>

#include "game/ads/Advertising.h"
#include "game/ads/AppLovinAdvertisingElements.h"
#include "game/ads/TestShowAd.h"
#include "game/frame/InternetChecker.h"
#include "tests/game/ads/AdsFixture.h"

namespace game {
namespace {

using services::mediation::ConsentDialogState;
using testing_support::AdsWorld;
using testing_support::CallbackLog;
using UnitStatus = AdvertisingModuleElement::StatusEnum;
using Type = Advertising::Type;
using Placement = Advertising::Placement;

// A consent panel without widgets: the module only opens it, the test accepts.
PrivacyPolicy* AddPanel(AdsWorld& ads) {
  engine::GameObject* object = ads.world->CreateGameObject("PrivacyPolicy");
  engine::GameObject* panel = ads.world->CreateGameObject("Panel", &object->transform());
  auto* policy = object->AddComponent<PrivacyPolicy>();
  PrivacyPolicy::Fields fields;
  // Only _panel is filled in. The other fields keep their defaults, which is enough because the
  // tests accept by calling OnAccept directly.
  fields._panel = engine::Ref<engine::GameObject>(panel);
  policy->SetFields(fields);
  return policy;
}

// One launch per row: state, savedAcceptance, sdkConsent and online are the inputs, and panelShown
// is the outcome expected from them.
struct ConsentCase {
  const char* name;
  ConsentDialogState state;
  bool savedAcceptance;
  bool sdkConsent;  // the SDK remembers the consent given in an earlier launch
  bool online;
  bool panelShown;
};

// A saved acceptance keeps the panel closed even offline. Without one, the rows skip the panel
// just when no rules apply and the network answers; the same DoesNotApply state offline still
// shows it. Each row then has to end with a single completion, either straight from the SDK
// callback or after the panel is accepted.
TEST(AdModuleTest, ConsentPaths) {
  const ConsentCase cases[] = {
      {"saved acceptance, rules apply, offline", ConsentDialogState::Applies, true, true, false, false},
      {"saved acceptance, new SDK consent, offline", ConsentDialogState::DoesNotApply, true, false, false, false},
      {"rules apply, never accepted, online", ConsentDialogState::Applies, false, false, true, true},
      {"no rules, never accepted, online", ConsentDialogState::DoesNotApply, false, false, true, false},
      {"no rules, never accepted, offline", ConsentDialogState::DoesNotApply, false, false, false, true},
  };
  for (const ConsentCase& test : cases) {
    AdsWorld ads;
    // A reply of 3 is a ping answered in 3 ms and -1 is a failed one, so this line alone decides
    // whether the row counts as online.
    ads.pinger.reply = [&](const std::string&) { return test.online ? 3 : -1; };
    PrivacyPolicy* panel = AddPanel(ads);
    PrivacyPolicyData::SetAccepted(test.savedAcceptance);
    ads.sdk.consent = test.sdkConsent;
    int completions = 0;
    engine::Subscription onInit = Advertising::ModuleInitilizationEvent.Subscribe([&] { ++completions; });
    ads.AddFacade();
    // The checker has to exist before the step below, since its ping must be answered before the
    // SDK reports its consent state.
    InternetChecker::Instance();
    ads.Step(1.0);  // the first ping has its answer
    ASSERT_EQ(ads.sdk.Count("InitializeSdk"), 1) << test.name;
    ads.sdk.InitializedWith(test.state);
    EXPECT_EQ(PrivacyPolicy::IsShow(), test.panelShown) << test.name;
    EXPECT_EQ(ProjectContext::PauseManager().IsPaused(), test.panelShown) << test.name;
    EXPECT_EQ(completions, test.panelShown ? 0 : 1) << test.name;
    if (test.panelShown) {
      // While the panel waits for an answer the module has not completed, so the interstitial
      // still reports Empty; the same query gives Loading once OnAccept has run.
      EXPECT_EQ(Advertising::GetStatus(Type::Interstitial, Placement::Level_Replay), UnitStatus::Empty);
      panel->OnAccept();
      EXPECT_FALSE(ProjectContext::PauseManager().IsPaused()) << test.name;
      EXPECT_EQ(completions, 1) << test.name;
      EXPECT_TRUE(PrivacyPolicyData::IsAccepted());
    }
    // Consent must be held if it was saved or just given on the panel. Only the row with no rules,
    // no acceptance and a working network is exempt: both negations are true there, so the SDK's
    // flag may stay false.
    EXPECT_TRUE(ads.sdk.consent || (!test.savedAcceptance && !test.panelShown)) << test.name;
    EXPECT_EQ(Advertising::GetStatus(Type::Interstitial, Placement::Level_Replay), UnitStatus::Loading) << test.name;
    ads.sdk.InitializedWith(test.state);
    EXPECT_EQ(completions, 1) << "a second SDK-initialized callback is ignored: " << test.name;
  }
}

TEST(AdModuleTest, TheSdkStartsOnlyOnceAPanelAlreadyOnScreenIsClosed) {
  AdsWorld ads;
  PrivacyPolicy* panel = AddPanel(ads);
  ads.Step(AdsWorld::FRAME);
  PrivacyPolicy::Show({});
  ads.AddFacade();
  // AddFacade has already run a frame, so a count of 0 means the start is being held back by the
  // open panel, not that the facade has yet to run.
  EXPECT_EQ(ads.sdk.Count("InitializeSdk"), 0);
  panel->OnAccept();
  // No frame runs between the accept and this check, so closing the panel must itself start the
  // SDK.
  EXPECT_EQ(ads.sdk.Count("InitializeSdk"), 1);
  // The key has to be the very first call, ahead of InitializeSdk.
  EXPECT_EQ(ads.sdk.calls.front(), "SetSdkKey:local-mediation-service-placeholder-key")
      << "the key comes from the settings";
}

TEST(AdModuleTest, BeforeItCompletesEveryCallGetsTheNotInitializedAnswer) {
  AdsWorld ads;
  ads.AddFacade();
  // The SDK claims to have an ad, so the false from IsReady and TryShow below can only come from
  // the module not having completed.
  ads.sdk.ready.insert(testing_support::INTERSTITIAL_ID);
  // Drops whatever the setup logged, so the error check at the end covers just the calls made
  // here.
  ads.log.Clear();
  CallbackLog log;
  Advertising::Show(Type::Rewarded, Placement::Level_Continue, log.Callback());
  Advertising::Hide(Type::Banner, Placement::Level_Banner, log.Callback());
  // Both callbacks are answered with false within the calls themselves, as no frame runs in
  // between.
  EXPECT_EQ(log.answers, (std::vector<bool>{false, false}));
  EXPECT_FALSE(Advertising::IsReady(Type::Interstitial, Placement::Level_Replay));
  EXPECT_FALSE(Advertising::TryShow(Type::Interstitial, Placement::Level_Replay));
  EXPECT_EQ(Advertising::GetStatus(Type::Interstitial, Placement::Level_Replay), UnitStatus::Empty);
  Advertising::StartLoading(Placement::Level_Continue);
  EXPECT_TRUE(ads.sdk.LoadTimes(testing_support::REWARDED_ID).empty());
  EXPECT_TRUE(ads.log.Errors().empty()) << "not-initialized answers go to the silent trace only";
}

TEST(AdModuleTest, UnitsMadeAheadIgnoreTheSdkUntilTheModuleCompletes) {
  AdsWorld ads;
  ads.AddFacade();
  int changes = 0;
  engine::Subscription onChange = AdvertisingModuleElement::OnChangeStatus.Subscribe(
      [&](AdvertisingModuleElement&) { ++changes; });
  // Callbacks for the units' identifiers before the start (a service replaying an old session).
  for (const std::string& id : {testing_support::INTERSTITIAL_ID, testing_support::REWARDED_ID}) {
    // Each event is raised with both identifiers, so each unit gets events carrying its own. A
    // unit already listening would change status or load again, which the two checks after the
    // loop would catch.
    ads.sdk.Interstitial.OnAdLoadFailedEvent.Raise(id);
    ads.sdk.Rewarded.OnAdLoadedEvent.Raise(id);
    ads.sdk.Rewarded.OnAdClickedEvent.Raise(id);
  }
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(ads.sdk.LoadTimes(testing_support::INTERSTITIAL_ID).empty());

  PrivacyPolicyData::SetAccepted(true);
  ads.sdk.consent = true;
  ads.sdk.InitializedWith(ConsentDialogState::Applies);
  EXPECT_EQ(Advertising::GetStatus(Type::Interstitial, Placement::Level_Replay),
            UnitStatus::Loading);
  // Completion starts the interstitial loading at once, while the rewarded unit stays in Init with
  // no load requested.
  EXPECT_EQ(Advertising::GetStatus(Type::Rewarded, Placement::Level_Continue), UnitStatus::Init);
  EXPECT_EQ(ads.sdk.LoadTimes(testing_support::INTERSTITIAL_ID).size(), 1u);
  ads.sdk.Interstitial.OnAdLoadedEvent.Raise(testing_support::INTERSTITIAL_ID);
  EXPECT_EQ(Advertising::GetStatus(Type::Interstitial, Placement::Level_Replay), UnitStatus::Loaded)
      << "once started, the unit hears the SDK";
}

TEST(AdModuleTest, AModuleDestroyedBeforeItCompletesLeavesTheSdkAlone) {
  AdsWorld ads;
  Advertising* facade = ads.AddFacade();
  engine::Destroy(&facade->gameObject());
  ads.Step(AdsWorld::FRAME);
  for (const std::string& call : ads.sdk.calls) {
    // rfind with position 0 tests for a prefix: "Drop:0000000000000001" would give 0 and fail,
    // while "InitializeSdk" gives npos and passes.
    EXPECT_EQ(call.rfind("Drop", 0), std::string::npos) << call;
  }
}

TEST(AdModuleTest, TheTestButtonShowsAnInterstitialAndLogsItsResult) {
  AdsWorld ads;
  ads.InitializedFacade();
  ads.sdk.ready.insert(testing_support::INTERSTITIAL_ID);
  auto* button = ads.world->CreateGameObject("TestShowAd")->AddComponent<TestShowAd>();
  button->Show();
  // The fake removes the identifier from ready when it shows the ad, so a second show would need
  // it inserted again.
  EXPECT_EQ(ads.sdk.Count("Show:" + testing_support::INTERSTITIAL_ID), 1);
  ads.sdk.Interstitial.OnAdHiddenEvent.Raise(testing_support::INTERSTITIAL_ID);
  EXPECT_TRUE(ads.log.Contains("Result Show: False"));
}

TEST(AdModuleTest, APlacementWithoutAUnitGetsNothingAtAll) {
  AdsWorld ads;
  ads.InitializedFacade();
  CallbackLog log;
  Advertising::Show(Type::Banner, Placement::Level_Banner, log.Callback());
  Advertising::Hide(Type::Banner, Placement::Level_Banner, log.Callback());
  // Unlike the calls made before completion, which are answered with false, these callbacks are
  // never run, so a caller must not wait for one here.
  EXPECT_TRUE(log.answers.empty());
  EXPECT_FALSE(Advertising::IsReady(Type::Interstitial, Placement::Level_Reroll_Bonus));
}

TEST(AdModuleTest, BannerEventsLeaveTheFlagAndTheSpacingAlone) {
  AdsWorld ads;
  Advertising* facade = ads.InitializedFacade();
  // The banner is built directly on the fake SDK, because the facade has no unit for the banner
  // placement.
  AppLovinBannerAdvertisingElement banner(ads.sdk, "banner", Advertising::Systems::AppLovinMax, facade, 0.0f);
  EXPECT_EQ(ads.sdk.Count("CreateBanner:banner"), 0) << "a unit made ahead waits for its start";
  banner.Start();
  EXPECT_EQ(ads.sdk.Count("CreateBanner:banner"), 1);
  CallbackLog log;
  banner.Show(Placement::Level_Banner, log.Callback());
  EXPECT_EQ(ads.sdk.Count("ShowBanner:banner"), 1);
  // A visible banner does not count as an ad on screen, so code that checks this flag carries on
  // as usual.
  EXPECT_FALSE(Advertising::IsShowAdvertising());
  banner.Hide(Placement::Level_Banner, log.Callback());
  EXPECT_EQ(log.answers, (std::vector<bool>{false, false}))
      << "the show's callback is answered when the hide supersedes it, then the hide's own";
  // Still zero after the hide: closing a banner is not recorded as the end of an ad.
  EXPECT_EQ(facade->LastCloseTime(), 0.0);
  EXPECT_EQ(ads.sdk.Count("HideBanner:banner"), 1);
}

}  // namespace
}  // namespace game
