// The attribution and social start-up: the attribution SDK starts once, 2 s after the ad module
// and never while consent is pending, with its key and identifier kept out of the log; a second
// copy removes itself; the social SDK starts at once.

#include <gtest/gtest.h>

#include "game/analytics/AppsFlyerInit.h"
#include "game/analytics/FacebookInit.h"
#include "services/attribution/AppsFlyerSdk.h"
#include "services/social/FacebookSdk.h"
#include "tests/game/analytics/AnalyticsFixture.h"

namespace game {
namespace {

using services::attribution::AppsFlyer;
using testing_support::AnalyticsWorld;

// The shipped settings' values.
const std::string DEV_KEY = "local-attribution-service-placeholder-key";
// Both texts have to stay equal to the settings, because the log is searched for exactly these.
const std::string APP_ID = "com.brickfire.game";

// The two seconds count from the accept that completes the ad module, not from the creation of the
// component, which is 30 s older by then.
TEST(AppsFlyerInitTest, StartsTwoSecondsAfterConsentCompletesTheAdModuleAndOnlyOnce) {
  AnalyticsWorld analytics;
  PrivacyPolicy* panel = analytics.AddConsentPanel();
  engine::GameObject* first = analytics.world->CreateGameObject("Analytics");
  first->AddComponent<AppsFlyerInit>();
  int completions = 0;
  const engine::Subscription onStart = AppsFlyerInit::OnInitializationComplite.Subscribe([&] { ++completions; });
  analytics.AddFacade();
  analytics.sdk.InitializedWith(services::mediation::ConsentDialogState::Applies);
  ASSERT_TRUE(PrivacyPolicy::IsShow());
  analytics.Step(30.0);
  EXPECT_FALSE(AppsFlyer::IsStarted()) << "never with consent pending";

  // The first scene loaded again: its copy removes its own object.
  engine::GameObject* second = analytics.world->CreateGameObject("Analytics");
  // A reference that becomes empty when its object is destroyed; the plain pointer could not be
  // asked about that afterwards.
  const engine::Ref<engine::GameObject> copy(second);
  second->AddComponent<AppsFlyerInit>();
  analytics.Step(AnalyticsWorld::FRAME);
  EXPECT_FALSE(copy.Get());
  // Both objects have the same name, so finding the first one shows that the copy removed itself
  // and not the original.
  EXPECT_EQ(analytics.world->Find("Analytics"), first);

  panel->OnAccept();
  // Two frames short of the delay, then those two frames: the start must fall between the checks,
  // whatever the rounding of the added-up frame times.
  analytics.Step(2.0 - 2 * AnalyticsWorld::FRAME);
  EXPECT_FALSE(AppsFlyerInit::IsInitialization());
  analytics.Step(2 * AnalyticsWorld::FRAME);
  EXPECT_TRUE(AppsFlyerInit::IsInitialization());
  // Leaves ample time for a second start, which the counts of 1 below would reveal, and for the
  // conversion data to arrive.
  analytics.Step(10.0);
  EXPECT_EQ(AppsFlyer::StartCount(), 1);
  EXPECT_EQ(completions, 1);

  const std::vector<std::string> lines = analytics.log.Messages(engine::LogType::Log);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "AppsFlyer Initialization!"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      std::string("AppsFlyer: onConversionDataSuccess: ") + AppsFlyer::ORGANIC_CONVERSION),
            lines.end())
      << "the conversion data arrives and is logged through the SDK";
  for (const std::string& line : analytics.log.Messages(engine::LogType::Log)) {
    EXPECT_EQ(line.find(DEV_KEY), std::string::npos) << line;
    EXPECT_EQ(line.find(APP_ID), std::string::npos) << line;
  }
}

TEST(AppsFlyerInitTest, SecretsAreMaskedToAFewCharactersAndTheirLength) {
  // A long secret keeps its first four characters, followed by an ellipsis and the full length.
  // One of eight characters shows none of its text, as four would already give away half.
  EXPECT_EQ(AppsFlyer::Masked(DEV_KEY), "loca\u2026 (41 characters)");
  EXPECT_EQ(AppsFlyer::Masked("short-id"), "\u2026 (8 characters)") << "too short to show any of it";
  EXPECT_EQ(AppsFlyer::Masked(""), "\u2026 (0 characters)");
}

TEST(FacebookInitTest, StartsWhenMadeWhateverTheConsent) {
  AnalyticsWorld analytics;
  analytics.AddConsentPanel();
  analytics.AddFacade();
  analytics.sdk.InitializedWith(services::mediation::ConsentDialogState::Applies);
  // Makes sure that consent is really pending; otherwise the test would not show that the social
  // SDK ignores it.
  ASSERT_TRUE(PrivacyPolicy::IsShow());
  analytics.world->CreateGameObject("Analytics")->AddComponent<FacebookInit>();
  // No frame is stepped after the component is added, so the start has to happen while it is being
  // made.
  EXPECT_TRUE(services::social::FB::IsInitialized());
  const std::vector<std::string> lines = analytics.log.Messages(engine::LogType::Log);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Facebook init comlited."), lines.end());
}

}  // namespace
}  // namespace game
