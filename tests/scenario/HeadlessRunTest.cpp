// Runs the real program headless, as a player's machine would, and checks what it leaves behind.

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Files.h"
#include "tests/scenario/ProgramRun.h"
#include "tests/support/TestSupport.h"

namespace {

using scenario::Brickfire;
using scenario::ProgramRun;

// The MS-NRBF stream of {CountGamePlay = 0, Level = 1, Coins = 0.0} of class "GameStorage+Stat".
engine::Bytes FreshStorageBytes() {
  const std::string library = "Brickfire, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
  engine::Bytes bytes{0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
  auto text = [&](const std::string& value) {
    bytes.push_back(static_cast<uint8_t>(value.size()));
    bytes.insert(bytes.end(), value.begin(), value.end());
  };
  bytes.insert(bytes.end(), {0x0C, 2, 0, 0, 0});
  text(library);
  bytes.insert(bytes.end(), {0x05, 1, 0, 0, 0});
  text("GameStorage+Stat");
  bytes.insert(bytes.end(), {3, 0, 0, 0});
  text("CountGamePlay");
  text("Level");
  text("Coins");
  bytes.insert(bytes.end(), {0, 0, 0, 8, 8, 6, 2, 0, 0, 0});
  bytes.insert(bytes.end(), {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  bytes.push_back(0x0B);
  return bytes;
}

TEST(HeadlessRunTest, FreshDataFolderGetsFreshProgressInTheExactLayout) {
  testing_support::TempFolder data;
  const ProgramRun run = Brickfire("--headless --frames 60 --data-dir " + data.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json summary = nlohmann::json::parse(run.output);
  EXPECT_EQ(summary["frames"], 60);
  EXPECT_NEAR(summary["time"].get<double>(), 1.0, 1e-4);
  EXPECT_EQ(summary["status"], "Menu");
  EXPECT_EQ(summary["level"], 1);
  EXPECT_EQ(summary["levels_won"], 0);
  EXPECT_EQ(summary["runs"], 0);
  EXPECT_EQ(summary["coins"], 0.0);
  EXPECT_EQ(summary["events"], 0);
  EXPECT_TRUE(summary.contains("errors"));
  EXPECT_EQ(engine::ReadFileBytes(data / "Storage.dat"), FreshStorageBytes());
}

TEST(HeadlessRunTest, SameSeedGivesTheSameLineAndPlayCountsARun) {
  testing_support::TempFolder first;
  testing_support::TempFolder second;
  const ProgramRun a = Brickfire("--headless --play --frames 90 --seed 3 --data-dir " + first.path());
  const ProgramRun b = Brickfire("--headless --play --frames 90 --seed 3 --data-dir " + second.path());
  EXPECT_EQ(a.output, b.output);
  const nlohmann::json summary = nlohmann::json::parse(a.output);
  EXPECT_EQ(summary["runs"], 1);
  // The next start reads the game played back from the file.
  const ProgramRun again = Brickfire("--headless --frames 1 --data-dir " + first.path());
  EXPECT_EQ(nlohmann::json::parse(again.output)["errors"], 0);
}

TEST(HeadlessRunTest, BadFlagsExitWithTwoAndHelpListsTheOptions) {
  EXPECT_EQ(Brickfire("--headless --frames lots").exitCode, 2);
  EXPECT_EQ(Brickfire("--bogus").exitCode, 2);
  EXPECT_EQ(Brickfire("--headless --ads no-fil").exitCode, 2);
  const ProgramRun help = Brickfire("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--headless", "--frames", "--seconds", "--seed", "--dt", "--play",
                             "--data-dir", "--ads", "--offline"}) {
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
  }
}

TEST(HeadlessRunTest, DamagedSaveIsReplacedAndTheRunGoesOn) {
  testing_support::TempFolder data;
  ASSERT_FALSE(engine::WriteFileAtomically(data / "Storage.dat", std::string("\x00\x01garbage", 9)));
  const ProgramRun run = Brickfire("--headless --frames 5 --data-dir " + data.path());
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(nlohmann::json::parse(run.output)["level"], 1);
  EXPECT_EQ(engine::ReadFileBytes(data / "Storage.dat"), FreshStorageBytes());
}

// A first launch without internet under every fault at once: the consent panel comes up, the bot
// accepts, and the run plays on with the ads' counters in the summary.
TEST(HeadlessRunTest, AFirstLaunchOfflineUnderChaosPlaysOnAndReportsItsAds) {
  testing_support::TempFolder data;
  const ProgramRun run = Brickfire("--headless --play --autoplay --offline --ads chaos --seconds 30 --data-dir " +
                                   data.path());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json summary = nlohmann::json::parse(run.output);
  EXPECT_GT(summary["formations_passed"].get<int>(), 0) << run.output;
  for (const char* key : {"ads_shown", "ads_rewarded", "ads_failed"}) {
    EXPECT_TRUE(summary.contains(key)) << key;
  }
  EXPECT_NE(engine::ReadFileText(data / "Preferences.json").value_or("").find("\"PrivacyPolicyAccept\": 1"),
            std::string::npos);
}

}  // namespace
