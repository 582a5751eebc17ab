// The autopilot answers the perk choice of the real program through taps, and the summary tells
// what it took.

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/scenario/ProgramRun.h"

namespace {

nlohmann::json PlaySummary(const std::string& arguments) {
  return nlohmann::json::parse(scenario::PlayHeadless(arguments));
}

TEST(PerkRunTest, TheBotTakesPerksAndTheSummaryCountsTheirLevels) {
  const nlohmann::json summary =
      PlaySummary("--headless --play --autoplay --seconds 60 --seed 1");
  ASSERT_GE(summary["perks_taken"].get<int>(), 1) << summary.dump();
  const nlohmann::json& perks = summary["perks"];
  ASSERT_TRUE(perks.contains("ForwardShoot")) << "every run starts with the main gun";
  // Each pick raises one perk by one level; the main gun's first level comes with the run.
  int levels = 0;
  for (const auto& [name, level] : perks.items()) levels += level.get<int>() + 1;
  EXPECT_EQ(levels - 1, summary["perks_taken"].get<int>()) << summary.dump();
}

}  // namespace
