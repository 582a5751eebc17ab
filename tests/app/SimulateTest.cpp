// The balance report: how the games of a level and start gather into a row and its flags, and
// the simulator's report, byte for byte the same however many games run at once.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/BalanceReport.h"
#include "app/CommandLine.h"
#include "app/SimulateRunner.h"
#include "tests/support/TestSupport.h"

namespace app {
namespace {

GameRecord Won(double seconds, int64_t deaths = 0) {
  GameRecord record;
  record.started = true;
  record.won = true;
  record.timeToWin = seconds;
  record.losses = deaths;
  record.deaths[0] = deaths;
  record.longestStill = 60.0;
  return record;
}

TEST(BalanceReportTest, GamesGatherIntoARowPerLevelAndStartWithItsFlags) {
  BalanceReport report;
  const BalanceStart fresh{0, 0};
  const BalanceStart bought{5, 5};
  // Level 1: four wins at 100, 110, 120 and 200 s, one of them after a loss.
  for (const double seconds : {120.0, 100.0, 200.0}) report.Add(1, fresh, Won(seconds));
  report.Add(1, fresh, Won(110.0, 1));
  // Level 2 of the bought start: a game that stood still and lost thrice, and one empty buy.
  GameRecord stuck;
  stuck.started = true;
  stuck.losses = 3;
  stuck.deaths[1] = 3;
  stuck.longestStill = STILL_FLAG_SECONDS;
  stuck.emptyPurchases = 1;
  report.Add(2, bought, stuck);
  report.Add(2, bought, Won(300.0));

  const std::vector<BalanceRow> rows = report.Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].level, 1);
  EXPECT_EQ(rows[0].games, 4);
  EXPECT_EQ(rows[0].wins, 4);
  EXPECT_DOUBLE_EQ(rows[0].medianTimeToWin, 115.0);   // between 110 and 120
  EXPECT_DOUBLE_EQ(rows[0].p90TimeToWin, 176.0);      // 120 + 0.7 of the way to 200
  EXPECT_DOUBLE_EQ(rows[0].lossesPerGame, 0.25);
  EXPECT_FALSE(rows[0].stillFor300 || rows[0].emptyPurchase || rows[0].deadlyWins);
  EXPECT_TRUE(rows[1].start == bought);
  EXPECT_EQ(rows[1].wins, 1);
  EXPECT_TRUE(rows[1].stillFor300);
  EXPECT_TRUE(rows[1].emptyPurchase);
  EXPECT_TRUE(rows[1].deadlyWins) << "3 deaths for 1 win";
  EXPECT_EQ(report.Flags(), (std::vector<std::string>{
                                "level 2, P5 H5: no status change for 300 s",
                                "level 2, P5 H5: a purchase that gained nothing",
                                "level 2, P5 H5: 3 or more deaths per win"}));

  BalanceReport deathless;
  deathless.Add(1, fresh, Won(100.0));
  EXPECT_EQ(deathless.Flags(), std::vector<std::string>{"no death at all over the whole range"});
}

TEST(SimulateCommandTest, ReadsItsOptionsAndSaysWhatIsWrong) {
  const ParseResult good = ParseCommandLine({"simulate", "--levels", "2-4", "--power", "0,5,10",
                                             "--health", "3", "--coins", "500", "--shop", "never",
                                             "--seeds", "7", "--seed", "9", "--seconds", "30",
                                             "--jobs", "2", "--out", "/tmp/r"});
  ASSERT_TRUE(good.simulate);
  ASSERT_EQ(good.error, "");
  const SimulateOptions& options = *good.simulate;
  EXPECT_EQ(options.firstLevel, 2);
  EXPECT_EQ(options.lastLevel, 4);
  EXPECT_EQ(options.power, (std::vector<int32_t>{0, 5, 10}));
  EXPECT_EQ(options.health, std::vector<int32_t>{3});
  EXPECT_FALSE(options.shop);
  EXPECT_EQ(BalanceGames(options).size(), 3u * 3u * 7u) << "levels x starts x seeds";
  EXPECT_TRUE(ParseCommandLine({"simulate", "--help"}).simulate->help);

  const struct {
    std::vector<std::string> arguments;
    const char* error;
  } bad[] = {
      {{"simulate", "--levels", "3-1"}, "--levels needs levels A-B"},
      {{"simulate", "--power", "1,,2"}, "--power needs upgrade levels"},
      {{"simulate", "--shop", "sometimes"}, "--shop needs auto or never"},
      {{"simulate", "--seeds", "0"}, "--seeds needs a number of games"},
      {{"simulate", "--jobs"}, "--jobs needs a value"},
      {{"simulate", "--headless"}, "unknown option \"--headless\""},
  };
  for (const auto& c : bad) {
    const ParseResult result = ParseCommandLine(c.arguments);
    EXPECT_TRUE(result.simulate);
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
  }
}

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Two short games of each of two starts: the report and its three files are the same bytes
// with one thread and with four.
TEST(SimulateCommandTest, TheReportIsTheSameWhateverTheJobs) {
  testing_support::LogCapture quiet;
  testing_support::TempFolder folder;
  std::string files[2];
  for (const int jobs : {1, 4}) {
    SimulateOptions options;
    options.power = {0, 3};
    options.seeds = 2;
    options.seconds = 12.0;
    options.jobs = jobs;
    options.out = folder / ("jobs" + std::to_string(jobs));
    testing::internal::CaptureStdout();
    ASSERT_EQ(RunSimulate(options), 0);
    std::string& all = files[jobs == 1 ? 0 : 1];
    all = testing::internal::GetCapturedStdout();
    for (const char* name : {"/balance.csv", "/balance.svg", "/balance.png"}) {
      const std::string file = ReadAll(options.out + name);
      EXPECT_FALSE(file.empty()) << name;
      all += file;
    }
  }
  EXPECT_NE(files[0].find("P3 H0"), std::string::npos) << files[0];
  EXPECT_EQ(files[0], files[1]);
}

}  // namespace
}  // namespace app
