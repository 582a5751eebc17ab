#include "game/frame/GameStorage.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Files.h"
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
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"SaverData, Load, not find file: " + File()}));
}

TEST_F(GameStorageTest, StatusEventsAndSettersReachTheFile) {
  {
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
  EXPECT_EQ(GameStorage().CurrentLevel(), 7);
  reloaded.ClearData();
  GameStorage cleared;
  EXPECT_EQ(cleared.CurrentLevel(), 1);
  EXPECT_EQ(cleared.Coins(), 0.0);
}

TEST_F(GameStorageTest, DamagedFileIsReplacedByFreshProgress) {
  { GameStorage().SetLevel(5); }
  const engine::Bytes good = *engine::ReadFileBytes(File());
  for (size_t length : {size_t{0}, size_t{3}, good.size() / 2, good.size() - 1}) {
    std::ofstream(File(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(length));
    testing_support::LogCapture attempt;
    GameStorage storage;
    EXPECT_EQ(storage.CurrentLevel(), 1) << "truncated to " << length;
    EXPECT_EQ(attempt.Errors(),
              (std::vector<std::string>{"SaverData, Load, Deserialize fail, File: " + File()}));
    EXPECT_EQ(engine::ReadFileBytes(File())->size(), good.size()) << "fresh record saved at once";
  }
}

}  // namespace
}  // namespace game
