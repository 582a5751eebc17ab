// The collector: the queue before and after initialization, the buffer sends, the start-up
// steps that run once, the misuse it reports, a client that refuses, and its start 1 s after the
// ad module.

#include "game/analytics/AnalyticsCollect.h"

#include <gtest/gtest.h>

#include "game/analytics/AnalyticsInitialization.h"
#include "tests/game/analytics/AnalyticsFixture.h"

namespace game {
namespace {

using testing_support::AnalyticsWorld;
using Calls = std::vector<std::string>;

// Sends a report whose one parameter is the length of its name, so a mix-up of parameters between
// reports would show: "second" must arrive with n = 6.
void Report(const std::string& name, bool flush = false) {
  AnalyticsCollect::AddReportAppMetrica(name, {{"n", static_cast<int32_t>(name.size())}}, flush);
}

TEST(AnalyticsCollectTest, ReportsBeforeInitializationGoOutInOrderAtItAndLaterOnesAtOnce) {
  AnalyticsWorld analytics;
  AnalyticsCollect::Subscribe();
  Report("first");
  Report("second", true);
  Report("third");
  analytics.Step(1.0);
  EXPECT_TRUE(analytics.client.calls.empty()) << "queued until initialization";
  EXPECT_EQ(AnalyticsCollect::QueuedCount(), 3u);

  AnalyticsCollect::Initialization(analytics.Host());
  // The flush belongs to its report and keeps its place in the queue: "second" asked for it, so it
  // falls between "second" and "third" instead of after the whole backlog.
  EXPECT_EQ(analytics.client.calls, (Calls{"first", "second", "flush", "third"}))
      << "one send of the buffer, right after the report that asked for it";
  // Index 1 is "second" here, because the recorder puts buffer sends into its calls but not into
  // its events.
  EXPECT_EQ(analytics.client.events[1].params, (AnalyticsCollect::Parameters{{"n", 6}}))
      << "the parameters unchanged";
  Report("fourth");
  EXPECT_EQ(analytics.client.calls.back(), "fourth") << "sent at once, not at the next frame";
  EXPECT_EQ(AnalyticsCollect::QueuedCount(), 0u);
}

TEST(AnalyticsCollectTest, SubscribeAndInitializationRunOnce) {
  AnalyticsWorld analytics;
  int completions = 0;
  const engine::Subscription onComplete =
      AnalyticsCollect::OnInitializationComplite.Subscribe([&] { ++completions; });
  AnalyticsCollect::Subscribe();
  AnalyticsCollect::Subscribe();
  AnalyticsCollect::Initialization(analytics.Host());
  AnalyticsCollect::Initialization(analytics.Host());
  EXPECT_EQ(completions, 1);

  // One set of producers: one start report per run.
  ProjectContext::GameStatus().SetStatus(GameStatus::Status::Play);
  // The producers listen to the game status, so a second subscription would report this one change
  // twice.
  EXPECT_EQ(analytics.client.calls, (Calls{"level_start", "flush"}));
  EXPECT_EQ(analytics.log.Messages(engine::LogType::Log),
            (Calls{"Analytics Subscribe", "Analytics Initialization!"}));
}

TEST(AnalyticsCollectTest, MisuseIsReportedAndLosesNothing) {
  AnalyticsWorld analytics;
  // Drops what building the world has logged, so that the errors can be compared as a complete
  // list further down.
  analytics.log.Clear();
  AnalyticsCollect::Initialization(analytics.Host());
  EXPECT_FALSE(AnalyticsCollect::isInitialization());
  Report("early");
  // The first error comes from initializing without a subscription, the second from reporting in
  // that state. The report is queued all the same, and goes out once both steps are done in order.
  EXPECT_EQ(analytics.log.Errors(), (Calls{"Analitycs not subscribe!",
                                           "AnalyticsCollect, not initialization, not subscribe!"}));
  AnalyticsCollect::Subscribe();
  AnalyticsCollect::Initialization(analytics.Host());
  EXPECT_EQ(analytics.client.calls, Calls{"early"}) << "a later initialization succeeds";
}

TEST(AnalyticsCollectTest, AReportTheClientRefusesWaitsAtTheHeadOfTheQueue) {
  AnalyticsWorld analytics;
  analytics.client.refuse = true;
  analytics.StartCollector();
  // Only "r0" asks for a flush. With 25 reports refused, the queue has to grow and still keep
  // their order.
  for (int i = 0; i < 25; ++i) Report("r" + std::to_string(i), i == 0);
  analytics.Step(0.5);
  EXPECT_EQ(AnalyticsCollect::QueuedCount(), 25u) << "the queue keeps them all, past its first room";

  analytics.client.refuse = false;
  // No new report is made after the client recovers, so it is the collector's own routine that
  // retries, and one frame is enough for the whole backlog.
  analytics.Step(AnalyticsWorld::FRAME);
  ASSERT_EQ(analytics.client.events.size(), 25u) << "the routine hands them over the next frame";
  EXPECT_EQ(analytics.client.calls[0], "r0");
  // The flush waited together with its refused report and follows it directly; the refusals in
  // between did not send the buffer.
  EXPECT_EQ(analytics.client.calls[1], "flush");
  EXPECT_EQ(analytics.client.events.back().name, "r24");
}

TEST(AnalyticsCollectTest, WithoutAClientReportsAreDroppedAtTheirTurn) {
  AnalyticsWorld analytics;
  // Takes away the recorder the fixture installed. With no client at all a report is removed from
  // the queue, unlike with a client that refuses, where it waits.
  services::metrics::InstallClient(nullptr);
  analytics.StartCollector();
  Report("unrecorded", true);
  EXPECT_EQ(AnalyticsCollect::QueuedCount(), 0u);
}

TEST(AnalyticsCollectTest, SendingStartsASecondAfterTheAdModuleAndNeverWithConsentPending) {
  AnalyticsWorld analytics;
  analytics.world->CreateGameObject("Analytics")->AddComponent<AnalyticsInitialization>();
  EXPECT_TRUE(AnalyticsCollect::isSubscribe()) << "the producers subscribe when it is made";
  // A first launch where consent rules apply: the panel waits for the player.
  PrivacyPolicy* panel = analytics.AddConsentPanel();
  analytics.AddFacade();
  analytics.sdk.InitializedWith(services::mediation::ConsentDialogState::Applies);
  ASSERT_TRUE(PrivacyPolicy::IsShow());
  // A run begins while the panel is open. Its start report has to wait in the queue and is looked
  // for at the end.
  ProjectContext::GameStatus().SetStatus(GameStatus::Status::Play);
  // Thirty times the one-second delay, so it is the open consent that holds the collector back and
  // not the clock.
  analytics.Step(30.0);
  EXPECT_FALSE(AnalyticsCollect::isInitialization());
  EXPECT_TRUE(analytics.client.calls.empty());

  panel->OnAccept();
  ASSERT_FALSE(PrivacyPolicy::IsShow());
  // Stops two frames short of the second and then steps those two, which brackets the delay
  // without depending on the exact frame where the added-up time crosses it.
  analytics.Step(1.0 - 2 * AnalyticsWorld::FRAME);
  EXPECT_FALSE(AnalyticsCollect::isInitialization());
  analytics.Step(2 * AnalyticsWorld::FRAME);
  EXPECT_TRUE(AnalyticsCollect::isInitialization());
  EXPECT_EQ(analytics.client.events.front().name, "level_start") << "the report queued under the panel";
}

}  // namespace
}  // namespace game
