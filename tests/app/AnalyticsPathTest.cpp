// A player's path through the real game, headless, and what analytics.jsonl records of it:
// from the menu a run starts, is lost, continued through a rewarded video and won; the next run
// is lost and replayed after an interstitial. The file holds exactly the level and ad events of
// that path, with their parameters and types, and the summary counts them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Files.h"
#include "game/abilities/AbilityForwardShoot.h"
#include "game/battlefield/GameTimer.h"
#include "game/combat/Player.h"
#include "services/metrics/AnalyticsFile.h"
#include "services/metrics/AnalyticsLine.h"
#include "tests/app/ScreensFixture.h"

namespace app {
namespace {

using services::metrics::AnalyticsRecord;
using services::metrics::MetricsParameters;
using std::string;

struct Event {
  string name;
  MetricsParameters params;
  bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Event& event) {
  out << event.name << " {";
  for (const auto& [key, value] : event.params) out << key << "=" << services::metrics::ValueText(value) << " ";
  return out << "}";
}

class AnalyticsPathTest : public ScreensFixture {
 public:
  void StepUntil(Status wanted) {
    for (int i = 0; i < 60 * 60 && status() != wanted; ++i) Step();
    ASSERT_EQ(status(), wanted);
  }

  std::vector<Event> Recorded() const {
    std::vector<Event> events;
    std::istringstream text(
        engine::ReadFileText(data / services::metrics::AnalyticsFile::NAME).value_or(""));
    for (string line; std::getline(text, line);) {
      string why;
      const std::optional<AnalyticsRecord> record = services::metrics::DecodeAnalyticsLine(line, why);
      EXPECT_TRUE(record) << why;
      if (record) events.push_back({record->name, record->params});
    }
    return events;
  }
};

Event Ad(const char* name, const char* type, const char* placement, const char* result) {
  // The simulated pings of a headless run find the internet.
  return {name, {{"ad_type", string(type)}, {"placement", string(placement)}, {"result", string(result)},
                 {"connection", true}}};
}

TEST_F(AnalyticsPathTest, APlayersPathIsRecordedEventForEventWithItsTypes) {
  Seconds(21.0f);  // a while in the menu: the rewarded video has loaded by the loss
  Tap("StartButton");
  // Three perk levels, so that the loss is offered a continue.
  player()->gameObject().GetComponentInChildren<game::AbilityForwardShoot>(true)->SetLevel(2);
  Lose();
  Tap("ContinueButton");
  StepUntil(Status::Play);  // the video, then the run goes on
  Seconds(2.0f);
  game::GameTimer::Instance()->IncreaseTimer(42.5f);
  // The level is won as the level manager declares it when its last boss dies.
  game::ProjectContext::GameStatus().SetStatus(Status::Win);
  game::ProjectContext::PauseManager().SetPaused(true);
  Step();
  Tap("NextButton");
  ASSERT_EQ(status(), Status::Menu);
  if (Shows("CloseButton", "UpgradePopup")) Tap("CloseButton", "UpgradePopup");  // coins to spend

  Seconds(game::Advertising::INTERVAL_SHOW);  // the interstitial's spacing after the video
  Tap("StartButton");
  Seconds(3.0f);
  game::GameTimer::Instance()->IncreaseTimer(17.5f);
  Lose();
  Tap("ReplayButton");
  StepUntil(Status::Menu);
  Close();

  const std::vector<Event> expected{
      {"level_start", {{"level_count", 1}, {"level_number", 1}}},
      Ad("video_ads_available", "rewarded", "level_continue", "success"),
      Ad("video_ads_started", "rewarded", "level_continue", "start"),
      Ad("video_ads_watch", "rewarded", "level_continue", "watched"),
      {"level_finish", {{"level_count", 1}, {"result", string("win")}, {"time", 42.0}, {"level_number", 1}}},
      {"level_start", {{"level_count", 2}, {"level_number", 2}}},
      Ad("video_ads_available", "interstitial", "level_replay", "success"),
      Ad("video_ads_started", "interstitial", "level_replay", "start"),
      Ad("video_ads_watch", "interstitial", "level_replay", "watched"),
      {"level_finish", {{"level_count", 2}, {"result", string("lose")}, {"time", 18.0}, {"level_number", 2}}},
  };
  EXPECT_EQ(Recorded(), expected);
}

TEST_F(AnalyticsPathTest, TheSummaryCountsTheEventsHandedToTheService) {
  Seconds(2.0f);  // the collector starts a second after the ad module
  Tap("StartButton");
  Tap("PauseButton");
  Tap("LeaveButton");
  ASSERT_EQ(status(), Status::Menu);
  const nlohmann::json summary = nlohmann::json::parse(session->SummaryJson());
  Close();
  EXPECT_EQ(summary["events"].get<size_t>(), Recorded().size());
  EXPECT_GE(summary["events"].get<int>(), 2) << "at least the start and the leave";
}

}  // namespace
}  // namespace app
