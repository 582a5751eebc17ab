// Lets the autopilot play the real program headless, as a player would, and checks what a player
// would notice: formations come, blocks burst, the tank gets hurt and the run is lost.

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/scenario/ProgramRun.h"

namespace {

using scenario::PlayHeadless;

TEST(AutoplayRunTest, TheBotPlaysLevelOneToALossTheSameWayTwice) {
  const std::string arguments = "--headless --play --autoplay --seconds 120 --seed 1";
  const std::string first = PlayHeadless(arguments);
  const nlohmann::json summary = nlohmann::json::parse(first);
  EXPECT_GT(summary["formations_passed"].get<int>(), 0) << first;
  EXPECT_GT(summary["blocks_destroyed"].get<int>(), 0) << first;
  EXPECT_GT(summary["damage_dealt"].get<double>(), 0.0) << first;
  EXPECT_LE(summary["hp"].get<double>(), 0.0) << "the tank was worn down: " << first;
  EXPECT_EQ(summary["status"], "Lose") << first;
  EXPECT_EQ(summary["runs"], 1) << first;
  EXPECT_EQ(PlayHeadless(arguments), first) << "the same seed and input give the same run";
}

// The state at the end of a short run, held steady across builds of the same code. When game
// behaviour changes on purpose, renew the constant with the "hash" of
//   brickfire --headless --play --autoplay --seconds 20 --seed 7
TEST(AutoplayRunTest, AShortRunEndsInTheSameState) {
  constexpr const char* HASH = "be57e0ef7a41ccd7";
  const nlohmann::json summary =
      nlohmann::json::parse(PlayHeadless("--headless --play --autoplay --seconds 20 --seed 7"));
  EXPECT_EQ(summary["hash"], HASH) << summary.dump();
}

}  // namespace
