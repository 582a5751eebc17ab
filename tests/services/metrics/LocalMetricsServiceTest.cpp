// The local analytics service: events wait in its buffer until a send (asked for, at the
// interval, or at the end), every sent event is one line of analytics.jsonl naming this start,
// a refusing service takes nothing, and a send the file refuses keeps the buffer.

#include "services/metrics/LocalMetricsService.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "engine/Files.h"
#include "services/metrics/AnalyticsLine.h"
#include "tests/support/TestSupport.h"

namespace services::metrics {
namespace {

using testing_support::TempFolder;

// The names of the recorded events, and the sessions they name.
struct Recorded {
  std::vector<std::string> names;
  std::set<std::string> sessions;
  std::vector<std::string> times;
};

Recorded Read(const TempFolder& folder) {
  Recorded recorded;
  std::istringstream text(engine::ReadFileText(folder / AnalyticsFile::NAME).value_or(""));
  for (std::string line; std::getline(text, line);) {
    std::string why;
    const std::optional<AnalyticsRecord> record = DecodeAnalyticsLine(line, why);
    EXPECT_TRUE(record) << why << ": " << line;
    if (!record) continue;
    recorded.names.push_back(record->name);
    recorded.sessions.insert(record->session);
    recorded.times.push_back(record->time);
  }
  return recorded;
}

using Names = std::vector<std::string>;

TEST(LocalMetricsServiceTest, EventsAreBufferedUntilASendAskedForAtTheIntervalOrAtTheEnd) {
  TempFolder folder;
  MetricsBehaviour behaviour;
  behaviour.flushInterval = 10.0;
  {
    LocalMetricsService service(folder.path(), behaviour);
    service.Tick(0.0);
    const MetricsParameterView one[] = {{"n", 1}};
    EXPECT_TRUE(service.ReportEvent("a", one));
    service.Tick(9.9);
    EXPECT_TRUE(Read(folder).names.empty()) << "buffered, like a real client";
    service.SendEventsBuffer();
    EXPECT_EQ(Read(folder).names, Names{"a"});

    EXPECT_TRUE(service.ReportEvent("b", {}));
    service.Tick(19.8);
    EXPECT_EQ(Read(folder).names, Names{"a"}) << "the interval counts from the last send";
    service.Tick(20.0);
    EXPECT_EQ(Read(folder).names, (Names{"a", "b"}));

    EXPECT_TRUE(service.ReportEvent("c", {}));
    EXPECT_EQ(service.ReportedCount(), 3);
  }
  const Recorded recorded = Read(folder);
  EXPECT_EQ(recorded.names, (Names{"a", "b", "c"})) << "the rest goes out when the program ends";
  EXPECT_EQ(recorded.sessions.size(), 1u);
  const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  for (const std::string& time : recorded.times) EXPECT_TRUE(std::regex_match(time, utc)) << time;
  EXPECT_TRUE(std::regex_match(*recorded.sessions.begin(), std::regex("[0-9a-f]{16}")));

  // The next start appends, under a session of its own.
  { LocalMetricsService(folder.path(), behaviour).ReportEvent("d", {}); }
  EXPECT_EQ(Read(folder).names, (Names{"a", "b", "c", "d"}));
  EXPECT_EQ(Read(folder).sessions.size(), 2u);
}

TEST(LocalMetricsServiceTest, ARefusingServiceTakesNothingAndSaysSoOnce) {
  TempFolder folder;
  testing_support::LogCapture log;
  MetricsBehaviour behaviour;
  behaviour.refuse = true;
  {
    LocalMetricsService service(folder.path(), behaviour);
    EXPECT_FALSE(service.ReportEvent("a", {}));
    EXPECT_FALSE(service.ReportEvent("b", {}));
    service.SendEventsBuffer();
    EXPECT_EQ(service.ReportedCount(), 0);
  }
  EXPECT_FALSE(engine::FileExists(folder / AnalyticsFile::NAME));
  EXPECT_EQ(log.Messages(engine::LogType::Warning).size(), 1u);
}

TEST(LocalMetricsServiceTest, ASendTheFileRefusesKeepsTheBufferForTheNext) {
  TempFolder folder;
  testing_support::LogCapture log;
  const std::string path = folder / AnalyticsFile::NAME;
  ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);  // something that is no file in its place
  LocalMetricsService service(folder.path(), MetricsBehaviour{});
  service.ReportEvent("a", {});
  service.SendEventsBuffer();
  service.ReportEvent("b", {});
  service.SendEventsBuffer();
  EXPECT_EQ(service.BufferedCount(), 2u);
  EXPECT_EQ(log.Errors().size(), 1u) << "said once, not at every send";
  ASSERT_EQ(::rmdir(path.c_str()), 0);
  service.SendEventsBuffer();
  EXPECT_EQ(Read(folder).names, (Names{"a", "b"}));
}

// Past its bound the buffer drops its oldest events, each whole, and keeps the rest in order.
TEST(LocalMetricsServiceTest, AFullBufferDropsItsOldestEventsWhole) {
  TempFolder folder;
  testing_support::LogCapture log;
  const std::string path = folder / AnalyticsFile::NAME;
  ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);  // nothing can be sent meanwhile
  LocalMetricsService service(folder.path(), MetricsBehaviour{});
  constexpr size_t EVENTS = LocalMetricsService::MAX_BUFFERED + 3;
  for (size_t i = 0; i < EVENTS; ++i) {
    // Lines of different lengths, so that a cut anywhere but between two shows.
    const std::string text(i % 7, 'x');
    const MetricsParameterView params[] = {{"text", text}};
    ASSERT_TRUE(service.ReportEvent("e" + std::to_string(i), params));
  }
  EXPECT_EQ(service.BufferedCount(), LocalMetricsService::MAX_BUFFERED);
  EXPECT_EQ(log.Messages(engine::LogType::Warning).size(), 3u);
  ASSERT_EQ(::rmdir(path.c_str()), 0);
  service.SendEventsBuffer();
  const Recorded recorded = Read(folder);
  ASSERT_EQ(recorded.names.size(), LocalMetricsService::MAX_BUFFERED);
  EXPECT_EQ(recorded.names.front(), "e3");
  EXPECT_EQ(recorded.names.back(), "e" + std::to_string(EVENTS - 1));
}

TEST(LocalMetricsServiceTest, SettingsOutOfRangeAreNamedAndKeepTheirDefaults) {
  MetricsBehaviour behaviour;
  std::string error;
  behaviour.ReadSettings(nlohmann::json{{"flushInterval", 2.5}, {"keepFiles", 5}}, error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(behaviour.flushInterval, 2.5);
  EXPECT_EQ(behaviour.keepFiles, 5);
  for (const nlohmann::json& bad : {nlohmann::json{{"flushInterval", 0}}, nlohmann::json{{"rotateBytes", "big"}},
                                    nlohmann::json{{"keepFiles", 1000}}}) {
    MetricsBehaviour fresh;
    error.clear();
    fresh.ReadSettings(bad, error);
    EXPECT_NE(error.find("settings.json: metrics."), std::string::npos) << bad.dump();
    EXPECT_EQ(fresh.flushInterval, MetricsBehaviour{}.flushInterval);
    EXPECT_EQ(fresh.rotateBytes, MetricsBehaviour{}.rotateBytes);
    EXPECT_EQ(fresh.keepFiles, MetricsBehaviour{}.keepFiles);
  }
}

}  // namespace
}  // namespace services::metrics
