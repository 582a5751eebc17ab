/*
 * Checks a perk's level, multiplier and start-of-play hook through a small subclass that counts
 * hook calls, then two static lookups, of perk names and of backgrounds. The fixture puts one such
 * perk in a fresh world; tests change its limit, set levels or move the shared game status, then
 * read the counters. Failed lookups are checked by the value returned and by the captured log.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/content/Fields.h"
#include "game/abilities/AbilitiesData.h"
#include "game/abilities/AbilityName.h"
#include "game/combat/Ability.h"
#include "game/frame/ProjectContext.h"
#include "tests/support/TestSupport.h"

namespace game {
namespace {

class CountingAbility : public Ability {
 public:
  // A limit of 7 gives levels 0 to 6, with -1 for a perk not held; 0 lifts the limit.
  int maxLevel = 7;
  int levelChanges = 0;
  int starts = 0;
  AbilityType Type() const override { return AbilityType::Laser; }
  int MaxLevel() const override { return maxLevel; }

 protected:
  void LevelChange() override { ++levelChanges; }
  void StartGame() override { ++starts; }
};

class AbilityTest : public ::testing::Test {
 protected:
  AbilityTest() {
    ProjectContext::Instance();
    ability = world.CreateGameObject("Perk")->AddComponent<CountingAbility>();
  }
  static void SetStatus(GameStatus::Status status) {
    ProjectContext::GameStatus().SetStatus(status);
  }

  // Members are destroyed in reverse order, so the world and its perk go before the log capture
  // and the data folder.
  testing_support::TempDataFolder data;
  testing_support::LogCapture log;
  engine::World world;
  CountingAbility* ability = nullptr;
};

TEST_F(AbilityTest, StartsNotHeldWithAMultiplierOfOne) {
  EXPECT_EQ(ability->Level(), -1);
  EXPECT_EQ(ability->Multiplier(), 1.0);
  EXPECT_TRUE(ability->CanUpgrade());
  // The share is added to one: 1 + 0.5 = 1.5, which a double holds exactly, so plain equality
  // works.
  auto share = ParameterImproved::MakeMultiplier([] { return 0.5; });
  ability->AddMultiplier(share);
  EXPECT_EQ(ability->Multiplier(), 1.5);
  ability->RemoveMultiplier(share);
  EXPECT_EQ(ability->Multiplier(), 1.0);
}

TEST_F(AbilityTest, SetLevelClampsToTheLevelsAndAlwaysReportsTheChange) {
  struct Case {
    int maxLevel;
    int request;
    int level;
    bool canUpgrade;
  };
  const Case cases[] = {
      {7, 9, 6, false}, {7, -5, -1, true},     {7, 5, 5, true},
      {7, 6, 6, false}, {0, 1000, 1000, true},  // no limit: raised without end
  };
  for (const Case& c : cases) {
    ability->maxLevel = c.maxLevel;
    const int changesBefore = ability->levelChanges;
    ability->SetLevel(c.request);
    EXPECT_EQ(ability->Level(), c.level) << c.maxLevel << " " << c.request;
    EXPECT_EQ(ability->CanUpgrade(), c.canUpgrade) << c.maxLevel << " " << c.request;
    EXPECT_EQ(ability->levelChanges, changesBefore + 1);
  }
  ability->maxLevel = 7;
  ability->SetLevel(3);
  ability->SetLevel(3);  // the same level still runs the hook
  // Five cases and the two calls above make seven.
  EXPECT_EQ(ability->levelChanges, 7);
}

TEST_F(AbilityTest, StartGameRunsOnEveryEntryIntoPlayButNotOnPause) {
  SetStatus(GameStatus::Status::Play);
  EXPECT_EQ(ability->starts, 1);
  // A pause goes through its own manager, not through a status change, so the count stays at 1.
  ProjectContext::PauseManager().SetPaused(true);
  ProjectContext::PauseManager().SetPaused(false);
  EXPECT_EQ(ability->starts, 1);
  SetStatus(GameStatus::Status::Lose);
  ProjectContext::GameStatus().SetStatus(GameStatus::Status::Play);  // a continue
  EXPECT_EQ(ability->starts, 2);
  // `ability` must not be read from here on; the status changes below would reach a destroyed perk
  // if it were still subscribed.
  world.Destroy(&ability->gameObject());
  world.Step(1.0f / 60.0f);
  SetStatus(GameStatus::Status::Menu);
  SetStatus(GameStatus::Status::Play);  // nothing left to call
}

TEST_F(AbilityTest, NamesOfThePerkKinds) {
  const std::pair<AbilityType, const char*> names[] = {
      {AbilityType::ForwardShoot, "FRONT"}, {AbilityType::SidewaysShot, "SIDE"},
      {AbilityType::SpeedPower, "SPEED"},   {AbilityType::PowerUp, "DAMAGE"},
      {AbilityType::Ricochet, "BOUNCE"},    {AbilityType::SidewaysCannon, "ALLIES"},
      {AbilityType::Laser, "LASER"},        {AbilityType::ExplosionBall, "BLAST"},
      {AbilityType::Shield, "SHIELD"},
  };
  for (const auto& [type, name] : names) EXPECT_EQ(AbilityName::GetName(type), name);
  // Checked before the unnamed kind is looked up, since that lookup logs this very text.
  EXPECT_FALSE(log.Contains("Ability name not find"));
  EXPECT_EQ(AbilityName::GetName(AbilityType::IncreaseMaxHP), "None");
  EXPECT_TRUE(log.Contains("Ability name not find, ability:IncreaseMaxHP"));
}

TEST_F(AbilityTest, BackgroundsByIndex) {
  engine::GameObject* holder = world.CreateGameObject("Data");
  // Kept inactive until its fields are loaded, so that it wakes with `_fons` filled.
  holder->SetActive(false);
  AbilitiesData* abilitiesData = holder->AddComponent<AbilitiesData>();
  const engine::FieldContext context("test", "Data", "AbilitiesData", nullptr, nullptr);
  const nlohmann::json fields = {{"_fons", {"Rounded", "Frame"}}};
  engine::FieldReader reader(fields, context);
  abilitiesData->LoadFields(reader);
  holder->SetActive(true);
  EXPECT_EQ(AbilitiesData::GetSpriteFon(1), "Frame");
  // Two sprites take indices 0 and 1, so 2 is the first out of range.
  EXPECT_EQ(AbilitiesData::GetSpriteFon(2), "");
  EXPECT_TRUE(log.Contains("AbilitiesData, no background at index 2"));
}

}  // namespace
}  // namespace game
