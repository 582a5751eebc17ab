// Lets the autopilot play the real program headless, as a player would, and checks what a player
// would notice: formations come, blocks burst, mini-bosses and the boss fall and the level is won.

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/scenario/ProgramRun.h"

namespace {

using scenario::PlayHeadless;

TEST(AutoplayRunTest, TheBotWinsLevelOneAfterItsBossesTheSameWayTwice) {
  const std::string arguments = "--headless --play --autoplay --seconds 600 --seed 1";
  const std::string first = PlayHeadless(arguments);
  const nlohmann::json summary = nlohmann::json::parse(first);
  EXPECT_GT(summary["formations_passed"].get<int>(), 0) << first;
  EXPECT_GT(summary["blocks_destroyed"].get<int>(), 0) << first;
  EXPECT_GT(summary["damage_dealt"].get<double>(), 0.0) << first;
  EXPECT_EQ(summary["status"], "Win") << first;
  EXPECT_EQ(summary["minibosses_killed"], 2) << "level 1 asks for two mini-bosses: " << first;
  EXPECT_EQ(summary["bosses_killed"], 1) << "and one boss: " << first;
  EXPECT_EQ(summary["stage"], 3) << "the title counts the mini-bosses met: " << first;
  EXPECT_EQ(summary["runs"], 1) << first;
  EXPECT_EQ(PlayHeadless(arguments), first) << "the same seed and input give the same run";
}

// The state at the end of a short run, held steady across builds of the same code. When game
// behaviour changes on purpose, renew the constant with the "hash" of
//   brickfire --headless --play --autoplay --seconds 20 --seed 7
TEST(AutoplayRunTest, AShortRunEndsInTheSameState) {
  constexpr const char* HASH = "adf95c175423d1c0";
  const nlohmann::json summary =
      nlohmann::json::parse(PlayHeadless("--headless --play --autoplay --seconds 20 --seed 7"));
  EXPECT_EQ(summary["hash"], HASH) << summary.dump();
}

}  // namespace
