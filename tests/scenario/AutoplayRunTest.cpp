// Lets the autopilot play the real program headless, as a player would, and checks what a player
// would notice: formations come, blocks burst, the tank gets worn down, the run is lost and
// replayed, and the coins of the lost runs are credited and spent.

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

std::string PlayHeadless(const std::string& arguments) {
  testing_support::TempFolder data;
  const std::string command = std::string(BRICKFIRE_BINARY) + " " + arguments + " --data-dir " +
                              data.path() + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  while (size_t read = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
  pclose(pipe);
  return output;
}

TEST(AutoplayRunTest, TheBotLosesReplaysAndSpendsTheSameWayTwice) {
  const std::string arguments = "--headless --play --autoplay --seconds 120 --seed 1";
  const std::string first = PlayHeadless(arguments);
  const nlohmann::json summary = nlohmann::json::parse(first);
  EXPECT_GT(summary["formations_passed"].get<int>(), 0) << first;
  EXPECT_GT(summary["blocks_destroyed"].get<int>(), 0) << first;
  EXPECT_GT(summary["damage_dealt"].get<double>(), 0.0) << first;
  EXPECT_GE(summary["runs"], 2) << "a lost run is replayed from the menu: " << first;
  // Lost runs are credited at a coin per 10 damage (the run in play is not yet), and the bot
  // spends them in the shop: the first level of each upgrade costs 100.
  const double earned = summary["coins_earned"].get<double>();
  EXPECT_GT(earned, 0.0) << first;
  EXPECT_LE(earned, summary["damage_dealt"].get<double>() / 10.0) << first;
  EXPECT_GT(summary["upgrades_bought"].get<int>(), 0) << first;
  EXPECT_LE(summary["coins"].get<double>(), earned - 100.0) << first;
  EXPECT_EQ(PlayHeadless(arguments), first) << "the same seed and input give the same run";
}

// The state at the end of a short run, held steady across builds of the same code. When game
// behaviour changes on purpose, renew the constant with the "hash" of
//   brickfire --headless --play --autoplay --seconds 20 --seed 7
TEST(AutoplayRunTest, AShortRunEndsInTheSameState) {
  constexpr const char* HASH = "64d730a4fd248aae";
  const nlohmann::json summary =
      nlohmann::json::parse(PlayHeadless("--headless --play --autoplay --seconds 20 --seed 7"));
  EXPECT_EQ(summary["hash"], HASH) << summary.dump();
}

}  // namespace
