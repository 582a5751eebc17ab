// The level and ad reports: their names, parameters, types and orders, and the moments they are
// sent (a continued loss reports nothing, a lose only on the way to the menu, banners never).

#include <gtest/gtest.h>

#include "game/analytics/AnalyticsModuleAdvertising.h"
#include "game/analytics/AnalyticsModuleLevel.h"
#include "game/battlefield/GameTimer.h"
#include "game/frame/InternetChecker.h"
#include "services/metrics/LocalMetricsService.h"
#include "tests/game/analytics/AnalyticsFixture.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestSupport.h"

namespace game {
namespace {

using testing_support::AnalyticsWorld;
using testing_support::INTERSTITIAL_ID;
using testing_support::REWARDED_ID;
using Event = testing_support::RecordingMetricsClient::Event;
using Events = std::vector<Event>;
using Status = GameStatus::Status;
using Type = Advertising::Type;
using Placement = Advertising::Placement;
using std::string;

TEST(AnalyticsModuleLevelTest, PlayTimeIsRoundedToTheNearestWholeSecondTiesToEven) {
  const std::pair<double, double> cases[] = {{59.5, 60.0}, {58.5, 58.0}, {12.5, 12.0}, {13.5, 14.0},
                                             {0.0, 0.0},   {0.49, 0.0},  {0.51, 1.0},  {101.7, 102.0}};
  for (const auto& [seconds, reported] : cases) {
    EXPECT_EQ(AnalyticsModuleLevel::RoundPlayTime(seconds), reported) << seconds;
  }
}

// Three runs are played by setting the status by hand: a win after a continued loss, a loss that
// is given up, and a run left early. Each must give one start and one finish report.
TEST(AnalyticsModuleLevelTest, EveryRunReportsItsStartAndOneFinishWithTypedParameters) {
  AnalyticsWorld analytics;
  analytics.StartCollector();
  GameStatus& status = ProjectContext::GameStatus();
  // Moves the game timer directly, so play time is exact and no frames have to be stepped.
  const auto playFor = [](float seconds) { GameTimer::Instance()->IncreaseTimer(seconds); };

  status.SetStatus(Status::Play);  // a first run after a fresh install
  playFor(58.5f);
  status.SetStatus(Status::Lose);
  // Going from Lose back to Play continues the same run, so there is no second start report, and
  // the 58.5 s played before the loss still count in the win's time, reported as 58.
  status.SetStatus(Status::Play);  // continued: the loss reports nothing
  status.SetStatus(Status::Win);
  status.SetStatus(Status::Menu);  // on to level 2
  status.SetStatus(Status::Play);
  playFor(59.5f);
  status.SetStatus(Status::Lose);
  // Three events so far: start and finish of the first run and the start of the second. The loss
  // is not final yet, since the player could still continue.
  EXPECT_EQ(analytics.client.events.size(), 3u) << "the lose screen opening reports nothing";
  status.SetStatus(Status::Menu);  // the player gives up
  status.SetStatus(Status::Play);
  // There was no loss or win before the menu this time, so the result is "leave", and 3.2 s is
  // reported as 3.
  playFor(3.2f);
  status.SetStatus(Status::Menu);  // left from the pause menu

  // The two numbers move apart: level_count goes up with each new run (1, 2, 3), level_number only
  // after the win (1, 2, 2), because the lost level is played again.
  const Events expected{
      {"level_start", {{"level_count", 1}, {"level_number", 1}}},
      {"level_finish", {{"level_count", 1}, {"result", string("win")}, {"time", 58.0}, {"level_number", 1}}},
      {"level_start", {{"level_count", 2}, {"level_number", 2}}},
      {"level_finish", {{"level_count", 2}, {"result", string("lose")}, {"time", 60.0}, {"level_number", 2}}},
      {"level_start", {{"level_count", 3}, {"level_number", 2}}},
      {"level_finish", {{"level_count", 3}, {"result", string("leave")}, {"time", 3.0}, {"level_number", 2}}},
  };
  EXPECT_EQ(analytics.client.events, expected);
  // Three starts and three finishes, each with its own buffer send, make six.
  EXPECT_EQ(std::count(analytics.client.calls.begin(), analytics.client.calls.end(), "flush"), 6)
      << "every level report is sent at once";
}

// Starts each test with an initialized ad facade and a sending collector, so ad reports reach the
// recorder at once and can be checked right after the callbacks.
class AnalyticsModuleAdvertisingTest : public ::testing::Test {
 public:
  void SetUp() override {
    analytics.InitializedFacade();
    analytics.StartCollector();
  }

  // A loaded rewarded ad is shown at the continue placement and ends with these callbacks.
  void ShowRewarded(const std::vector<string>& callbacks) {
    auto& sdk = analytics.sdk.Rewarded;
    sdk.OnAdLoadedEvent.Raise(REWARDED_ID);
    // Tells the scripted SDK that the unit is ready, so that TryShow counts as a success; the test
    // of an unready unit leaves this out.
    analytics.sdk.ready.insert(REWARDED_ID);
    Advertising::TryShow(Type::Rewarded, Placement::Level_Continue);
    Advertising::Show(Type::Rewarded, Placement::Level_Continue, {});
    sdk.OnAdDisplayedEvent.Raise(REWARDED_ID);
    // The callbacks are raised in the order of the list, so a case can also play an unusual order,
    // such as a reward that arrives after the close.
    for (const string& callback : callbacks) {
      if (callback == "click") sdk.OnAdClickedEvent.Raise(REWARDED_ID);
      if (callback == "reward") sdk.OnAdReceivedRewardEvent.Raise(REWARDED_ID);
      if (callback == "close") sdk.OnAdHiddenEvent.Raise(REWARDED_ID);
      if (callback == "fail") sdk.OnAdDisplayFailedEvent.Raise(REWARDED_ID);
    }
  }

  // Builds the expected report in the order the module sends its parameters. The connection is
  // false by default because the world has no internet checker unless a test adds one.
  static Event AdEvent(const char* name, const char* type, const char* placement, const char* result,
                       bool connection = false) {
    return {name, {{"ad_type", string(type)}, {"placement", string(placement)}, {"result", string(result)},
                   {"connection", connection}}};
  }

  AnalyticsWorld analytics;
};

TEST_F(AnalyticsModuleAdvertisingTest, ARewardedAdReportsItsAttemptItsStartAndHowItEnded) {
  struct Case {
    std::vector<string> callbacks;
    const char* result;
  };
  // The close decides the result from what came before it. With a reward, a click makes it
  // "clicked" and no click makes it "watched"; without one it is "canceled", clicked or not. A
  // reward after the close comes too late to change that, and a failed display reports "fail".
  const Case cases[] = {{{"reward", "click", "close"}, "clicked"},
                        {{"reward", "close"}, "watched"},
                        {{"click", "close"}, "canceled"},
                        {{"close", "reward"}, "canceled"},
                        {{"fail"}, "fail"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    // The cases share one world, so the events of the last one are removed. The calls are kept,
    // which lets the flush count after the loop cover all five cases.
    analytics.client.events.clear();
    ShowRewarded(c.callbacks);
    EXPECT_EQ(analytics.client.events,
              (Events{AdEvent("video_ads_available", "rewarded", "level_continue", "success"),
                      AdEvent("video_ads_started", "rewarded", "level_continue", "start"),
                      AdEvent("video_ads_watch", "rewarded", "level_continue", c.result)}));
  }
  EXPECT_EQ(std::count(analytics.client.calls.begin(), analytics.client.calls.end(), "flush"), 0)
      << "ad reports wait for the client's own send";
}

// An interstitial has no reward to wait for, so a close without a click is "watched", where a
// rewarded ad would be "canceled".
TEST_F(AnalyticsModuleAdvertisingTest, InterstitialsReportTheirCloseByTheClickAloneAndBannersNothing) {
  // The connection as the internet checker last found it.
  analytics.world->CreateGameObject("InternetChecker")->AddComponent<InternetChecker>();
  // Gives the checker time for its first result. The assertion after it makes sure that the
  // expected connection = true rests on a finished check.
  analytics.Step(1.0);
  ASSERT_TRUE(InternetChecker::IsAvailable());
  auto& sdk = analytics.sdk.Interstitial;
  for (const bool clicked : {false, true}) {
    analytics.client.events.clear();
    sdk.OnAdLoadedEvent.Raise(INTERSTITIAL_ID);
    analytics.sdk.ready.insert(INTERSTITIAL_ID);
    Advertising::TryShow(Type::Interstitial, Placement::Level_Win_Boss);
    Advertising::Show(Type::Interstitial, Placement::Level_Win_Boss, {});
    sdk.OnAdDisplayedEvent.Raise(INTERSTITIAL_ID);
    if (clicked) sdk.OnAdClickedEvent.Raise(INTERSTITIAL_ID);
    sdk.OnAdHiddenEvent.Raise(INTERSTITIAL_ID);
    EXPECT_EQ(analytics.client.events,
              (Events{AdEvent("video_ads_available", "interstitial", "level_win_boss", "success", true),
                      AdEvent("video_ads_started", "interstitial", "level_win_boss", "start", true),
                      AdEvent("video_ads_watch", "interstitial", "level_win_boss",
                              clicked ? "clicked" : "watched", true)}));
  }
  analytics.client.events.clear();
  Advertising::TryShow(Type::Banner, Placement::Level_Banner);
  EXPECT_TRUE(analytics.client.events.empty());
  const std::vector<string> lines = analytics.log.Messages(engine::LogType::Log);
  // Compares only the start of each line, since the log line may go on after the unit's
  // identifier.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const string& line) {
    return line.rfind("Ad AppLovinMax loaded Interstitial:" + INTERSTITIAL_ID, 0) == 0;
  })) << "a load is logged, not reported";
}

// The attempt fails and is reported as "not_available". Calling Show anyway must not add a second
// report, nor a start or a watch, and the extra second would let a late one appear.
TEST_F(AnalyticsModuleAdvertisingTest, AnAttemptOnAnUnreadyUnitIsReportedOnceAndItsShowNotAgain) {
  EXPECT_FALSE(Advertising::TryShow(Type::Interstitial, Placement::Level_Replay));
  Advertising::Show(Type::Interstitial, Placement::Level_Replay, {});
  analytics.Step(1.0);
  EXPECT_EQ(analytics.client.events,
            (Events{AdEvent("video_ads_available", "interstitial", "level_replay", "not_available")}));
}

// Reports in play reach the local service's buffer without a heap allocation, texts longer than
// a short string's room among them (the placement's name), once the first of each kind was made.
TEST_F(AnalyticsModuleAdvertisingTest, ReportsInPlayAllocateNothingOnTheWayToTheServicesBuffer) {
  // Declared before the service, so it is destroyed after it and the service has its folder to the
  // end.
  testing_support::TempFolder folder;
  services::metrics::LocalMetricsService service(folder.path(), {});
  services::metrics::InstallClient(&service);
  // One round makes three reports: a successful attempt, a failed one and a level finish that also
  // asks for the buffer to be written.
  const auto round = [] {
    // As TryShow raises it (the test's mediation fake allocates on its own).
    Advertising::OnTryShow.Raise(Type::Rewarded, Placement::Menu_Free_Pack_Currency, true);
    Advertising::OnTryShow.Raise(Type::Interstitial, Placement::Level_Reroll_Bonus, false);
    // A level's report, which asks for the buffer to be written out at once.
    AnalyticsCollect::AddReportAppMetrica(
        "level_finish", {{"level_count", 1}, {"result", "win"}, {"time", 58.0}, {"level_number", 1}}, true);
  };
  // The first round may allocate, for whatever is set up once per kind of report. It also gives
  // the number of reports in a round, against which the later ones are measured.
  round();
  const int64_t reported = service.ReportedCount();
  // Read last before the loop, so nothing but the twenty rounds falls between the two readings.
  const uint64_t allocations = testing_support::allocationCount.load();
  for (int i = 0; i < 20; ++i) round();
  EXPECT_EQ(testing_support::allocationCount.load() - allocations, 0u);
  // Guards the check above against passing because reports were dropped: at three reports a round,
  // twenty rounds must add 60.
  EXPECT_EQ(service.ReportedCount() - reported, 20 * reported) << "every report was taken";
  // The service is a local of this test and goes before the fixture does, so the recorder is put
  // back first; otherwise the installed client would point to a destroyed object.
  services::metrics::InstallClient(&analytics.client);
}

}  // namespace
}  // namespace game
