// Analytics in the real program: a headless run records in analytics.jsonl what its summary
// counts; off records nothing; a refusing service takes nothing; and none of it changes the game
// the seed plays.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Files.h"
#include "tests/scenario/ProgramRun.h"
#include "tests/support/TestSupport.h"

namespace {

using scenario::Brickfire;
using scenario::ProgramRun;

TEST(AnalyticsRunTest, TheModesRecordWhatTheSummaryCountsAndPlayTheSameGame) {
  struct Mode {
    const char* name;
    bool records;
  };
  std::string hash;
  for (const Mode mode : {Mode{"on", true}, Mode{"off", false}, Mode{"fail", false}}) {
    SCOPED_TRACE(mode.name);
    testing_support::TempFolder data;
    const ProgramRun run = Brickfire(std::string("--headless --play --autoplay --seconds 150 --analytics ") +
                                     mode.name + " --data-dir " + data.path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(run.output);
    const std::optional<std::string> file = engine::ReadFileText(data / "analytics.jsonl");
    size_t lines = 0;
    if (file) {
      std::istringstream text(*file);
      for (std::string line; std::getline(text, line);) ++lines;
    }
    EXPECT_EQ(file.has_value(), mode.records);
    EXPECT_EQ(summary["events"].get<size_t>(), lines);
    if (mode.records) {
      EXPECT_GE(lines, 3u) << "a run's start, its ads and its end";
    }
    if (hash.empty()) hash = summary["hash"];
    EXPECT_EQ(summary["hash"], hash) << "analytics never touch what the seed plays";
  }
}

}  // namespace
