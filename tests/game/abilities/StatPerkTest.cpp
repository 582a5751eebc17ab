#include <gtest/gtest.h>

#include "game/abilities/AbilityCrit.h"
#include "game/abilities/AbilityHeal.h"
#include "game/abilities/AbilityIncreaseMaxHP.h"
#include "game/abilities/AbilityPowerUp.h"
#include "game/abilities/AbilitySpeedPower.h"
#include "game/combat/Player.h"
#include "tests/game/combat/CombatFixture.h"

namespace game {
namespace {

// The stat perks on the fixture's characteristics (power 10, fire rate 5, crit power 2), with the
// tank on the characteristics' object, where the health perks find it.
class StatPerkTest : public CombatFixture {
 protected:
  StatPerkTest() {
    player = characteristic->gameObject().AddComponent<Player>();
    crit = Add<AbilityCrit>("Crit", {{"_type", "CritM"},
                                     {"chanceIncrease", 5.0},
                                     {"powerIncrease", 0.5}});
    power = Add<AbilityPowerUp>("Power", {{"_type", "PowerUpS"}, {"maxLevel", 3}, {"_powerUp", 20}});
    speed = Add<AbilitySpeedPower>("Speed", {{"_type", "SpeedPowerL"}, {"maxLevel", 2}});
    heal = Add<AbilityHeal>("Heal", nlohmann::json::object());
    maxHP = Add<AbilityIncreaseMaxHP>("MaxHP", nlohmann::json::object());
  }

  void Pick(Ability* perk) { perk->SetLevel(perk->Level() + 1); }
  static void SetStatus(GameStatus::Status status) {
    ProjectContext::GameStatus().SetStatus(status);
  }
  // Lost and continued once.
  static void Continue() {
    SetStatus(GameStatus::Status::Lose);
    SetStatus(GameStatus::Status::Play);
  }
  // Back to the menu (values rebuilt, perks reset as the tank does) and a new run.
  void Reset() {
    SetStatus(GameStatus::Status::Menu);
    for (Ability* perk : {static_cast<Ability*>(crit), static_cast<Ability*>(power),
                          static_cast<Ability*>(speed)}) {
      perk->SetLevel(-1);
    }
    SetStatus(GameStatus::Status::Play);
  }
  static double Power() { return PlayerCharacteristic::CurrentShootingPower(); }
  static double Speed() { return PlayerCharacteristic::CurrentShootingSpeed(); }

  Player* player = nullptr;
  AbilityCrit* crit = nullptr;
  AbilityPowerUp* power = nullptr;
  AbilitySpeedPower* speed = nullptr;
  AbilityHeal* heal = nullptr;
  AbilityIncreaseMaxHP* maxHP = nullptr;
};

TEST_F(StatPerkTest, CritPicksAddUpWithoutLimitAndTheResetRestoresTheBases) {
  EXPECT_EQ(crit->Type(), AbilityType::CritM);
  SetStatus(GameStatus::Status::Play);
  Pick(crit);
  Pick(crit);
  EXPECT_DOUBLE_EQ(PlayerCharacteristic::CurrentCritChance(), 10.0);
  EXPECT_DOUBLE_EQ(PlayerCharacteristic::CurrentCritPower(), 4.0);
  for (int i = 0; i < 20; ++i) Pick(crit);
  EXPECT_TRUE(crit->CanUpgrade());
  crit->SetLevel(-1);
  EXPECT_DOUBLE_EQ(PlayerCharacteristic::CurrentCritChance(), 0.0);
  EXPECT_DOUBLE_EQ(PlayerCharacteristic::CurrentCritPower(), 2.0);
}

// The power and fire-rate terms follow the perk's level alone: continues, menu returns and resets
// to -1 do not stack them.
TEST_F(StatPerkTest, PowerAndFireRateFollowTheLevelAcrossContinuesAndResets) {
  SetStatus(GameStatus::Status::Play);
  Pick(power);
  Pick(power);
  EXPECT_DOUBLE_EQ(Power(), 14.0);
  Continue();
  EXPECT_DOUBLE_EQ(Power(), 14.0) << "a continue registered the term again";
  Continue();
  Pick(power);
  EXPECT_DOUBLE_EQ(Power(), 16.0);

  speed->SetLevel(-1);  // a reset since the last rebuild
  EXPECT_DOUBLE_EQ(Speed(), 5.0);
  Pick(speed);
  EXPECT_DOUBLE_EQ(Speed(), 7.5) << "the reset left a term behind";
  Pick(speed);
  Pick(speed);  // at the top level: no change
  EXPECT_EQ(speed->Level(), 1);
  EXPECT_DOUBLE_EQ(Speed(), 10.0);

  Reset();
  EXPECT_DOUBLE_EQ(Power(), 10.0);
  EXPECT_DOUBLE_EQ(Speed(), 5.0);
  Pick(power);
  Pick(power);
  Pick(speed);
  EXPECT_DOUBLE_EQ(Power(), 14.0);
  EXPECT_DOUBLE_EQ(Speed(), 7.5);

  // A power upgrade bought in the menu rebuilds the value; the next run registers on the new one.
  SetStatus(GameStatus::Status::Menu);
  power->SetLevel(-1);
  characteristic->UpLevelPower();
  SetStatus(GameStatus::Status::Play);
  Pick(power);
  EXPECT_DOUBLE_EQ(Power(), 15.0 * 1.2);
}

TEST_F(StatPerkTest, HealAndMaxHealthWorkOnTheTankFoundByTheCharacteristics) {
  EXPECT_FALSE(heal->HasSomethingToGive()) << "a repair at full health gives nothing";
  player->TakeDamage(70.0, false, AbilityType::None);
  ASSERT_DOUBLE_EQ(player->HP(), 30.0);
  EXPECT_TRUE(heal->HasSomethingToGive());
  Pick(heal);
  EXPECT_DOUBLE_EQ(player->HP(), 100.0);
  EXPECT_FALSE(heal->HasSomethingToGive());
  player->ResetDamagable();
  player->TakeDamage(70.0, false, AbilityType::None);
  Pick(maxHP);
  EXPECT_DOUBLE_EQ(player->HP(), 45.0);
  EXPECT_DOUBLE_EQ(player->MaxHP(), 150.0);
  EXPECT_TRUE(heal->CanUpgrade());
  EXPECT_TRUE(maxHP->CanUpgrade());
}

TEST_F(StatPerkTest, AStatPerkOfTheWrongKindIsAContentError) {
  EXPECT_THROW(Add<AbilityCrit>("BadCrit", {{"_type", "PowerUpS"}}), engine::ContentError);
  EXPECT_THROW(Add<AbilityPowerUp>("BadPower", {{"_type", "CritS"}}), engine::ContentError);
  EXPECT_THROW(Add<AbilitySpeedPower>("BadSpeed", {{"_type", "Heal"}}), engine::ContentError);
}

}  // namespace
}  // namespace game
