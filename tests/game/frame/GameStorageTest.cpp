#include "game/frame/GameStorage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/Files.h"
#include "engine/serialization/Nrbf.h"
#include "game/frame/GameStatus.h"
#include "tests/support/TestSupport.h"

namespace game {
namespace {

using Status = GameStatus::Status;

class GameStorageTest : public ::testing::Test {
 protected:
  std::string File() const { return data / "Storage.dat"; }
  testing_support::TempDataFolder data;
  testing_support::LogCapture log;
};

TEST_F(GameStorageTest, FirstStartSavesFreshProgressAtOnce) {
  GameStorage storage;
  EXPECT_EQ(storage.CurrentLevel(), 1);
  EXPECT_EQ(storage.CountGamePlay(), 0);
  EXPECT_EQ(storage.Coins(), 0.0);
  EXPECT_TRUE(engine::FileExists(File()));
  // Even a normal first start logs this error, because the load runs before there is a file.
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"SaverData, Load, not find file: " + File()}));
}

TEST_F(GameStorageTest, StatusEventsAndSettersReachTheFile) {
  {
    // Created before the status changes, so it hears them. Three moves from Menu to Play count
    // three games, and the one move from Win to Menu raises the level from 1 to 2.
    GameStorage storage;
    GameStatus status;
    status.SetStatus(Status::Play);  // a game played
    status.SetStatus(Status::Lose);
    status.SetStatus(Status::Menu);  // losing changes neither
    status.SetStatus(Status::Play);
    status.SetStatus(Status::Menu);  // nor does leaving
    status.SetStatus(Status::Play);
    status.SetStatus(Status::Win);
    status.SetStatus(Status::Menu);  // a won level left for the menu
    storage.SetCoins(1234.5);
  }
  GameStorage reloaded;
  EXPECT_EQ(reloaded.CountGamePlay(), 3);
  EXPECT_EQ(reloaded.CurrentLevel(), 2);
  EXPECT_EQ(reloaded.Coins(), 1234.5);

  reloaded.SetLevel(7);
  // A temporary object reads the file while reloaded is still alive, so SetLevel must have saved
  // already.
  EXPECT_EQ(GameStorage().CurrentLevel(), 7);
  reloaded.ClearData();
  GameStorage cleared;
  EXPECT_EQ(cleared.CurrentLevel(), 1);
  EXPECT_EQ(cleared.Coins(), 0.0);
}

// A damaged file gives way to its backup, the progress saved before it; only when the backup
// cannot be used either does the game start fresh. Damaged files are kept beside the good ones.
TEST_F(GameStorageTest, DamagedFileIsRecoveredFromTheBackup) {
  {
    GameStorage storage;
    storage.SetLevel(5);
    storage.SetCoins(250.0);  // the file holds level 5 and 250 coins, its backup level 5
  }
  const engine::Bytes good = *engine::ReadFileBytes(File());
  // Each length gives one damaged copy, which is why four suffixes are expected after the loop.
  for (size_t length : {size_t{0}, size_t{3}, good.size() / 2, good.size() - 1}) {
    std::ofstream(File(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(length));
    testing_support::LogCapture attempt;
    GameStorage storage;
    EXPECT_EQ(storage.CurrentLevel(), 5) << "truncated to " << length;
    // SetCoins made the last save, so the backup holds the state before it: level 5 with 0 coins.
    EXPECT_EQ(storage.Coins(), 0.0);
    EXPECT_EQ(attempt.Errors(), std::vector<std::string>{});
    ASSERT_EQ(attempt.Messages(engine::LogType::Warning).size(), 1u);
    EXPECT_NE(attempt.Messages(engine::LogType::Warning)[0].find(File() + " is damaged"),
              std::string::npos);
    // Puts a good file back for the next round to damage; the backup must still hold 0 coins then.
    storage.SetCoins(250.0);
  }
  const auto kept = {".damaged", ".damaged.2", ".damaged.3", ".damaged.4"};
  for (const char* suffix : kept) EXPECT_TRUE(engine::FileExists(File() + suffix)) << suffix;
  // The first round cut the file to 0 bytes; any later copy written over it would be longer.
  EXPECT_EQ(engine::ReadFileBytes(File() + ".damaged")->size(), 0u) << "the first is not overwritten";

  for (const std::string& path : {File(), File() + ".bak"}) std::ofstream(path) << "damaged";
  testing_support::LogCapture attempt;
  GameStorage fresh;
  EXPECT_EQ(fresh.CurrentLevel(), 1);
  EXPECT_EQ(attempt.Errors(),
            (std::vector<std::string>{"SaverData, Load, Deserialize fail, File: " + File()}));
  EXPECT_TRUE(engine::FileExists(File() + ".damaged.5"));
  // The numbers take the same room whatever their values, so a fresh record is as long as the good
  // one.
  EXPECT_EQ(engine::ReadFileBytes(File())->size(), good.size()) << "fresh record saved at once";
}

// A file lost while its backup is good: the backup is loaded with one warning and saved as the
// file at once, so the next start neither warns again nor depends on the backup alone.
TEST_F(GameStorageTest, AMissingFileIsRestoredFromTheBackupAtOnce) {
  {
    GameStorage storage;
    storage.SetCoins(250.0);
    storage.SetLevel(4);
  }
  std::filesystem::remove(File());
  {
    testing_support::LogCapture attempt;
    GameStorage storage;
    EXPECT_EQ(storage.Coins(), 250.0);
    ASSERT_EQ(attempt.Messages(engine::LogType::Warning).size(), 1u);
    EXPECT_NE(attempt.Messages(engine::LogType::Warning)[0].find(File() + " is missing"),
              std::string::npos);
  }
  EXPECT_TRUE(engine::FileExists(File()));
  testing_support::LogCapture restart;
  GameStorage restarted;
  EXPECT_EQ(restarted.Coins(), 250.0);
  EXPECT_EQ(restart.Messages(engine::LogType::Warning), std::vector<std::string>{});
}

// Values a player could type into the file: each is clamped into what the game can use, with a
// warning naming the file and the field, and the rest of the record is kept.
TEST_F(GameStorageTest, TamperedValuesAreClampedAndCountersDoNotOverflow) {
  const double INF = std::numeric_limits<double>::infinity();
  const struct {
    int32_t count;
    int32_t level;
    double coins;
    int32_t expectCount;
    int32_t expectLevel;
    double expectCoins;
    const char* warning;
  } cases[] = {
      {3, -7, 10.0, 3, 1, 10.0, ": Level -7 is out of range, 1 is used"},
      {3, 0, 10.0, 3, 1, 10.0, ": Level 0 is out of range"},
      {3, 2000000, 10.0, 3, GameStorage::Stat::MAX_LEVEL, 10.0, ": Level 2000000 is out"},
      {-1, 2, 10.0, 0, 2, 10.0, ": CountGamePlay -1 is out of range, 0 is used"},
      {3, 2, std::nan(""), 3, 2, 0.0, ": Coins nan is out of range, 0.000000 is used"},
      {3, 2, -INF, 3, 2, 0.0, ": Coins -inf is out of range"},
      {3, 2, INF, 3, 2, std::numeric_limits<double>::max(), ": Coins inf is out of range"},
      {3, 2, -0.5, 3, 2, 0.0, ": Coins -0.500000 is out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    const engine::Bytes tampered = engine::nrbf::Write(
        {"GameStorage+Stat",
         {{"CountGamePlay", c.count}, {"Level", c.level}, {"Coins", c.coins}}},
        "Brickfire");
    engine::WriteFileAtomically(File(), tampered.data(), tampered.size());
    {
      testing_support::LogCapture attempt;
      GameStorage storage;
      EXPECT_EQ(storage.CountGamePlay(), c.expectCount);
      EXPECT_EQ(storage.CurrentLevel(), c.expectLevel);
      EXPECT_EQ(storage.Coins(), c.expectCoins);
      EXPECT_TRUE(attempt.Contains(File() + c.warning))
          << attempt.Messages(engine::LogType::Warning)[0];
      EXPECT_EQ(attempt.Errors(), std::vector<std::string>{});
    }
    // The clamped record was saved at once: the next start has nothing to warn about.
    testing_support::LogCapture restart;
    GameStorage restarted;
    EXPECT_EQ(restarted.CurrentLevel(), c.expectLevel);
    EXPECT_EQ(restarted.Coins(), c.expectCoins);
    EXPECT_EQ(restart.Messages(engine::LogType::Warning), std::vector<std::string>{});
  }

  // The largest count stays the largest instead of wrapping at the next start.
  const engine::Bytes most = engine::nrbf::Write(
      {"GameStorage+Stat",
       {{"CountGamePlay", std::numeric_limits<int32_t>::max()},
        {"Level", GameStorage::Stat::MAX_LEVEL},
        {"Coins", 1.0}}},
      "Brickfire");
  engine::WriteFileAtomically(File(), most.data(), most.size());
  {
    GameStorage storage;
    GameStatus status;
    status.SetStatus(Status::Play);
    status.SetStatus(Status::Win);
    status.SetStatus(Status::Menu);
    EXPECT_EQ(storage.CountGamePlay(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(storage.CurrentLevel(), GameStorage::Stat::MAX_LEVEL);
    storage.SetCoins(std::nan(""));
    EXPECT_EQ(storage.Coins(), 0.0);
    storage.SetLevel(-4);
    EXPECT_EQ(storage.CurrentLevel(), 1);
  }
}

}  // namespace
}  // namespace game
