// Lets the autopilot play the real program headless, as a player would, and checks what a player
// Lets the autopilot play the real program headless, as a player would, and checks what a player
// would notice: formations come, blocks and enemy tanks burst, mini-bosses and the boss fall, the level is won,
// and the coins earned are credited and spent in the shop before the next level.

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/scenario/ProgramRun.h"

namespace {

using scenario::PlayHeadless;

TEST(AutoplayRunTest, TheBotWinsLevelOneSpendsItsCoinsAndGoesOnTheSameWayTwice) {
  const std::string arguments = "--headless --play --autoplay --seconds 600 --seed 1";
  const std::string first = PlayHeadless(arguments);
  const nlohmann::json summary = nlohmann::json::parse(first);
  EXPECT_GT(summary["formations_passed"].get<int>(), 0) << first;
  EXPECT_GT(summary["blocks_destroyed"].get<int>(), 0) << first;
  EXPECT_GT(summary["tanks_destroyed"].get<int>(), 0) << first;
  EXPECT_LT(summary["tanks_destroyed"].get<int>(), summary["blocks_destroyed"].get<int>())
      << "tanks are counted among the blocks: " << first;
  EXPECT_GT(summary["damage_dealt"].get<double>(), 0.0) << first;
  EXPECT_GE(summary["levels_won"], 1) << first;
  EXPECT_GE(summary["minibosses_killed"], 2) << "level 1 asks for two mini-bosses: " << first;
  EXPECT_GE(summary["bosses_killed"], 1) << "and one boss: " << first;
  // Levels left for the menu are credited (the run in play is not yet), and the bot spends the
  // coins in the shop.
  EXPECT_GT(summary["coins_earned"].get<double>(), 0.0) << first;
  EXPECT_GT(summary["upgrades_bought"].get<int>(), 0) << first;
  EXPECT_EQ(PlayHeadless(arguments), first) << "the same seed and input give the same run";
}

// The state at the end of a short run, held steady across builds of the same code. When game
// behaviour changes on purpose, renew the constant with the "hash" of
//   brickfire --headless --play --autoplay --seconds 20 --seed 7
TEST(AutoplayRunTest, AShortRunEndsInTheSameState) {
  constexpr const char* HASH = "36fe0f1627ceb97c";
  const nlohmann::json summary =
      nlohmann::json::parse(PlayHeadless("--headless --play --autoplay --seconds 20 --seed 7"));
  EXPECT_EQ(summary["hash"], HASH) << summary.dump();
}

}  // namespace
