/*
 * Checks how the player's values are worked out from bases and levels, and how the levels survive
 * in a file. The formula tests call static functions, while the fixture's tests run a real
 * component on a temporary data folder and compare what it holds in memory with the saved record.
 * A level change saves both levels and rebuilds the value it belongs to; a return to the menu
 * rebuilds the values without their perks. Restart makes a new component on the same folder, which
 * is how a later start of the program is played through.
 */
#include "game/combat/PlayerCharacteristic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/Files.h"
#include "engine/SceneManager.h"
#include "engine/serialization/Nrbf.h"
#include "game/frame/GameStatus.h"
#include "tests/game/combat/ComponentFields.h"
#include "tests/support/GameContent.h"
#include "tests/support/TestSupport.h"

namespace game {
namespace {

// The power is base * 1.5^level, so level 2 gives 10 * 2.25 = 22.5, which a float holds exactly.
// Level 20 is where single and double precision part.
TEST(PlayerCharacteristicFormulaTest, PowerGrowsByHalfPerLevelInSinglePrecision) {
  EXPECT_EQ(PlayerCharacteristic::PowerForLevel(10.0, 0), 10.0);
  EXPECT_EQ(PlayerCharacteristic::PowerForLevel(10.0, 2), 22.5);
  // 1.5^20 = 3325.256730079651 does not fit a float: the float nearest it is what counts.
  EXPECT_EQ(PlayerCharacteristic::PowerForLevel(1.0, 20), 3325.2568359375);
}

TEST(PlayerCharacteristicFormulaTest, HealthEndsInZeroOrFive) {
  struct Case {
    double base;
    int level;
    double health;
  };
  // Growth is base * 1.1^level, rounded to a whole number and then to an ending of 0 or 5. Rows at
  // level 0 have no growth and test the rounding alone. The two halves tell rounding modes apart:
  // rounding to even would give 12 and 102, and so 10 and 100 instead of 15 and 105.
  const Case cases[] = {
      {100, 0, 100},    // the base
      {100, 1, 110},    // 110.000002: the float power still rounds to 110
      {100, 2, 120},    // 121 ends in 1: down to 120
      {100, 3, 135},    // 133.1 rounds to 133, which ends in 3: to 135
      {100, 4, 145},    // 146.41 rounds to 146: 3 to 6 go to 5
      {100, 5, 160},    // 161.05 rounds to 161: down to 160
      {100, 6, 180},    // 177.16 rounds to 177: 7 to 9 go up to the next 10
      {12, 0, 10},      // 2: down
      {17, 0, 20},      // 7: up
      {20, 0, 20},      // 0 stays
      {12.5, 0, 15},    // halves round away from zero: 13, which goes to 15
      {102.5, 0, 105},  // 103, not 102: to 105
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlayerCharacteristic::HealthForLevel(c.base, c.level), c.health)
        << "base " << c.base << ", level " << c.level;
  }
}

class PlayerCharacteristicTest : public ::testing::Test {
 protected:
  // The bases differ from one another except for power and crit chance, which are both 10. The
  // fields are read before Awake, so the values built at the start already use them.
  PlayerCharacteristic* Create() {
    return testing_support::AddWithFields<PlayerCharacteristic>(world, "Player",
                                                                {{"_dontDestroyOnLoad", false},
                                                                 {"_baseShootingPower", 10.0},
                                                                 {"_baseShootingSpeed", 3.0},
                                                                 {"_baseCritPower", 2.0},
                                                                 {"_baseCritChance", 10.0},
                                                                 {"_baseEnemyPower", 7.0},
                                                                 {"_basePlayerHealth", 100.0}});
  }
  // A fresh start of the program: the instance and its world go, the data folder stays.
  PlayerCharacteristic* Restart() {
    // Needs a living instance. The step lets the destruction finish before the next component is
    // made; pointers to the old one must not be used afterwards, so tests take the returned one.
    world.Destroy(&PlayerCharacteristic::Instance()->gameObject());
    world.Step(1.0f / 60.0f);
    return Create();
  }
  std::string File() const { return data / "PlayerCharacteristic.dat"; }
  // Both results are dereferenced unchecked, so the file must exist and hold a readable record
  // when this is called.
  engine::nrbf::ClassRecord Saved() const {
    return *engine::nrbf::Read(*engine::ReadFileBytes(File())).record;
  }

  // Declared before the world, so the folder is still there while the world and its components are
  // torn down.
  testing_support::TempDataFolder data;
  testing_support::LogCapture log;
  engine::World world;
};

TEST_F(PlayerCharacteristicTest, FirstStartSavesLevelsZeroAtOnce) {
  PlayerCharacteristic* characteristic = Create();
  EXPECT_EQ(PlayerCharacteristic::GetInstance(), characteristic);
  // A missing file is reported as an error even on a first start, yet the component carries on
  // with levels of zero and writes them.
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"SaverData, Load, not find file: " + File()}));
  const engine::nrbf::ClassRecord saved = Saved();
  EXPECT_EQ(saved.className, "PlayerCharacteristic+Stat");
  // Later tests read members by position, so this order matters to them: 0 is the power level, 1
  // the health level.
  ASSERT_EQ(saved.members.size(), 2u);
  EXPECT_EQ(saved.members[0].name, "PowerLevel");
  EXPECT_EQ(saved.members[1].name, "HealthLevel");
  EXPECT_EQ(std::get<int32_t>(saved.members[0].value), 0);
  EXPECT_EQ(std::get<int32_t>(saved.members[1].value), 0);

  EXPECT_EQ(PlayerCharacteristic::CurrentShootingPower(), 10.0);
  EXPECT_EQ(PlayerCharacteristic::CurrentShootingSpeed(), 3.0);
  EXPECT_EQ(PlayerCharacteristic::CurrentCritPower(), 2.0);
  EXPECT_EQ(PlayerCharacteristic::CurrentCritChance(), 10.0);
  EXPECT_EQ(characteristic->Health()->ValueCurrent(), 100.0);
  EXPECT_EQ(characteristic->BaseEnemyPower(), 7.0);
  // Create sets no boss offset, so this is the component's own default.
  EXPECT_EQ(characteristic->BaseBossOffset(), 20.0);
}

TEST_F(PlayerCharacteristicTest, UpgradesAreSavedAndRebuildOnlyTheirValue) {
  PlayerCharacteristic* characteristic = Create();
  // A multiplier adds to a factor of one: 3 * (1 + 1.0) = 6. It has to outlast the power and
  // health upgrades below, which rebuild other values.
  characteristic->ShootingSpeed()->AddMultiplier(1.0);  // a perk
  characteristic->UpLevelPower();
  characteristic->UpLevelPower();
  characteristic->UpLevelHealth();
  EXPECT_EQ(characteristic->PowerLevel(), 2);
  EXPECT_EQ(PlayerCharacteristic::CurrentShootingPower(), 22.5);
  EXPECT_EQ(characteristic->Health()->ValueCurrent(), 110.0);
  EXPECT_EQ(PlayerCharacteristic::CurrentShootingSpeed(), 6.0) << "the perk stays";

  characteristic = Restart();
  EXPECT_EQ(characteristic->PowerLevel(), 2);
  EXPECT_EQ(characteristic->HealthLevel(), 1);
  EXPECT_EQ(PlayerCharacteristic::CurrentShootingPower(), 22.5);
  characteristic->SetHealthLevel(3);
  characteristic->SetPowerLevel(0);
  EXPECT_EQ(characteristic->Health()->ValueCurrent(), 135.0);
  EXPECT_EQ(PlayerCharacteristic::CurrentShootingPower(), 10.0);
  // The last save came from SetPowerLevel, so finding the health level of 3 shows that a save
  // writes both levels.
  EXPECT_EQ(std::get<int32_t>(Saved().members[1].value), 3);
}

TEST_F(PlayerCharacteristicTest, MenuDropsEveryPerkAndResetCritsOnlyTheCrits) {
  PlayerCharacteristic* characteristic = Create();
  // Held as a shared pointer, so the old value object can still be read after the menu has
  // replaced it.
  const std::shared_ptr<ParameterImproved> oldPower = characteristic->ShootingPower();
  for (const auto& value :
       {characteristic->Health(), characteristic->ShootingPower(), characteristic->ShootingSpeed(),
        characteristic->CritPower(), characteristic->CritChance()}) {
    value->AddMultiplier(0.5);
  }
  // The multiplier of 0.5 had raised crit power from 2 to 3 and crit chance from 10 to 15. Both go
  // back to their bases, while shooting power keeps 10 * 1.5 = 15.
  characteristic->ResetCrits();
  EXPECT_EQ(PlayerCharacteristic::CurrentCritPower(), 2.0);
  EXPECT_EQ(PlayerCharacteristic::CurrentCritChance(), 10.0);
  EXPECT_EQ(PlayerCharacteristic::CurrentShootingPower(), 15.0);

  GameStatus status;  // starts in Menu
  // Play comes first so that setting Menu is a real change of status. MenuE belongs to the class
  // and not to one object, so this local status reaches the characteristics too.
  status.SetStatus(GameStatus::Status::Play);
  status.SetStatus(GameStatus::Status::Menu);
  EXPECT_EQ(PlayerCharacteristic::CurrentShootingPower(), 10.0);
  EXPECT_EQ(PlayerCharacteristic::CurrentShootingSpeed(), 3.0);
  EXPECT_EQ(characteristic->Health()->ValueCurrent(), 100.0);
  EXPECT_NE(characteristic->ShootingPower(), oldPower) << "a rebuild replaces the value object";
  EXPECT_EQ(oldPower->ValueCurrent(), 15.0) << "holders of the old one keep a live object";
}

TEST_F(PlayerCharacteristicTest, TearDownStopsListeningToTheMenu) {
  Create();
  // The event is shared by the whole process and may have other subscribers, so the count is
  // compared with itself and not with zero.
  const size_t subscribers = GameStatus::MenuE.SubscriberCount();
  world.Destroy(&PlayerCharacteristic::Instance()->gameObject());
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(GameStatus::MenuE.SubscriberCount(), subscribers - 1);
}

// A damaged file gives way to its backup, the levels saved before it, with one warning.
TEST_F(PlayerCharacteristicTest, DamagedFileFallsBackToTheBackup) {
  Create()->SetPowerLevel(3);
  PlayerCharacteristic::Instance()->SetPowerLevel(4);  // the file holds 4, its backup 3
  const engine::Bytes good = *engine::ReadFileBytes(File());
  for (size_t length : {size_t{0}, size_t{5}, good.size() / 2, good.size() - 1}) {
    // Opening with trunc empties the file, so length 0 leaves an empty one and the others leave
    // the first part of a good record. The unnamed stream closes here, before Restart reads the
    // file.
    std::ofstream(File(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(length));
    // A capture for each round, so that the single warning expected below is counted for this
    // restart alone.
    testing_support::LogCapture attempt;
    PlayerCharacteristic* characteristic = Restart();
    EXPECT_EQ(characteristic->PowerLevel(), 3) << "truncated to " << length;
    EXPECT_EQ(PlayerCharacteristic::CurrentShootingPower(), PlayerCharacteristic::PowerForLevel(10.0, 3));
    EXPECT_EQ(attempt.Errors(), std::vector<std::string>{});
    EXPECT_EQ(attempt.Messages(engine::LogType::Warning).size(), 1u);
    // Prepares the next round, which again expects to find level 3 in the backup once the main
    // file is cut short.
    characteristic->SetPowerLevel(4);
  }
}

TEST_F(PlayerCharacteristicTest, WithoutAUsableBackupADamagedFileFallsBackToFreshLevels) {
  Create()->SetPowerLevel(4);
  // With the backup spoiled as well there is nothing to fall back on, so this start logs an error
  // where the test above expects one warning.
  for (const std::string& path : {File(), File() + ".bak"}) std::ofstream(path) << "damaged";
  testing_support::LogCapture attempt;
  PlayerCharacteristic* characteristic = Restart();
  EXPECT_EQ(characteristic->PowerLevel(), 0);
  EXPECT_EQ(PlayerCharacteristic::CurrentShootingPower(), 10.0);
  EXPECT_EQ(attempt.Errors(),
            (std::vector<std::string>{"SaverData, Load, Deserialize fail, File: " + File()}));
  EXPECT_EQ(std::get<int32_t>(Saved().members[0].value), 0) << "fresh levels saved at once";
  EXPECT_EQ(engine::ReadFileText(File() + ".damaged"), "damaged") << "kept for the player";
}

// Levels far past what the shop sells would overflow the power and health numbers.
TEST_F(PlayerCharacteristicTest, TamperedLevelsAreClampedWithAWarningNamingTheField) {
  Create();
  // The record is well formed and differs from a normal one in its numbers alone, so it passes the
  // reader and meets the range check.
  const engine::Bytes tampered = engine::nrbf::Write(
      {"PlayerCharacteristic+Stat", {{"PowerLevel", int32_t{1000}}, {"HealthLevel", int32_t{-3}}}},
      "Brickfire");
  engine::WriteFileAtomically(File(), tampered.data(), tampered.size());
  testing_support::LogCapture attempt;
  PlayerCharacteristic* characteristic = Restart();
  EXPECT_EQ(characteristic->PowerLevel(), PlayerCharacteristic::Stat::MAX_LEVEL);
  EXPECT_EQ(characteristic->HealthLevel(), 0);
  // At the limit of 200, 1.5^200 is about 1.6e35 and fits a float, whose largest value is about
  // 3.4e38. At level 1000 the power would be about 1e176 and overflow to infinity.
  EXPECT_TRUE(std::isfinite(PlayerCharacteristic::CurrentShootingPower()));
  EXPECT_EQ(characteristic->Health()->ValueCurrent(), 100.0);
  EXPECT_TRUE(attempt.Contains(File() + ": PowerLevel 1000 is out of range, 200 is used"));
  EXPECT_TRUE(attempt.Contains(File() + ": HealthLevel -3 is out of range, 0 is used"));
  EXPECT_EQ(attempt.Errors(), std::vector<std::string>{});
  {
    // Saved clamped at once: the next start warns no more.
    testing_support::LogCapture restart;
    characteristic = Restart();
    EXPECT_EQ(characteristic->PowerLevel(), PlayerCharacteristic::Stat::MAX_LEVEL);
    EXPECT_EQ(restart.Messages(engine::LogType::Warning), std::vector<std::string>{});
  }
  characteristic->UpLevelPower();
  EXPECT_EQ(characteristic->PowerLevel(), PlayerCharacteristic::Stat::MAX_LEVEL) << "upgrades stop there";
}

TEST_F(PlayerCharacteristicTest, ClearDataDeletesTheFileAndKeepsTheLevels) {
  PlayerCharacteristic* characteristic = Create();
  characteristic->SetHealthLevel(2);
  characteristic->ClearData();
  EXPECT_FALSE(engine::FileExists(File()));
  EXPECT_EQ(characteristic->HealthLevel(), 2);
  // Upgrading power saves the whole record again, so the health level, which lived on in memory
  // alone, returns to the file.
  characteristic->UpLevelPower();
  EXPECT_EQ(std::get<int32_t>(Saved().members[1].value), 2) << "a later save writes them again";
}

// The game scene as the program loads it, on a fresh data folder.
TEST(PlayerCharacteristicSceneTest, GameSceneSavesFreshLevelsOnAFreshDataFolder) {
  testing_support::TempDataFolder data;
  testing_support::LogCapture log;
  const std::unique_ptr<engine::Content> content = testing_support::LoadGameContent();
  engine::World world(content.get());
  // The message after << is evaluated when the assertion fails, so the log is not read on success.
  ASSERT_TRUE(world.scenes().LoadScene(1)) << log.Errors().front();
  ASSERT_EQ(world.scenes().activeSceneName(), "Game");
  world.Step(1.0f / 60.0f);

  const std::string file = data / "PlayerCharacteristic.dat";
  const engine::nrbf::ClassRecord saved = *engine::nrbf::Read(*engine::ReadFileBytes(file)).record;
  EXPECT_EQ(saved.className, "PlayerCharacteristic+Stat");
  EXPECT_EQ(saved.members, (std::vector<engine::nrbf::Member>{{"PowerLevel", int32_t{0}},
                                                              {"HealthLevel", int32_t{0}}}));
  // Each saved file of a first start reports itself missing once; nothing else goes wrong.
  const std::vector<std::string> errors = log.Errors();
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "SaverData, Load, not find file: " + file), 1);
  // Other components may report their own missing files here, so the check is on the start of the
  // message. An error of another kind fails the test.
  for (const std::string& error : errors) {
    EXPECT_TRUE(error.starts_with("SaverData, Load, not find file: ")) << error;
  }
  EXPECT_EQ(PlayerCharacteristic::GetInstance()->gameObject().name(), "Player");
}

}  // namespace
}  // namespace game
