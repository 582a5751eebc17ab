/*
 * Takes the player's tank through damage, contact with blocks, death, a continue and perk offers,
 * and checks hit points, perk levels and the feedbacks played. The fixture builds the tank
 * inactive, loads its fields by scene path and then activates it. Runs are steered through the
 * game status: Play from the menu starts a run, a lethal hit sets Lose, Play after Lose continues,
 * and Menu resets the tank. Perk levels start at -1 for a perk not held, so level 0 already counts
 * as one.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/battlefield/Block.h"
#include "game/battlefield/PlayerTriggerLose.h"
#include "game/combat/Player.h"
#include "tests/game/combat/CombatFixture.h"

namespace game {
namespace {

// An ability whose kind and level limit are plain fields, so one class can fill all six places in
// the tank's list. The current level is kept by Ability.
class TypedAbility : public Ability {
 public:
  AbilityType type = AbilityType::Laser;
  int maxLevel = 6;
  AbilityType Type() const override { return type; }
  int MaxLevel() const override { return maxLevel; }
};

// The tank with a dynamic body, its contact rule, a hit feedback and a damage number, and six
// perks: the main gun, a laser and the three crit perks, and a shield.
class PlayerTest : public CombatFixture {
 protected:
  // The order fixes the indices used below: perks[0] is the main gun, perks[1] the laser, perks[3]
  // the shield, and perks[2], perks[4] and perks[5] the crit perks. The crit family is therefore
  // not contiguous in the list.
  static constexpr AbilityType KINDS[] = {AbilityType::ForwardShoot, AbilityType::Laser,
                                          AbilityType::CritS,        AbilityType::Shield,
                                          AbilityType::CritM,        AbilityType::CritL};

  PlayerTest() {
    engine::GameObject* tank = world.CreateGameObject("Tank");
    tank->SetTag("Player");
    tank->SetLayer(engine::LayerMask::NameToLayer("Player"));
    // Stays inactive until the fields are loaded, because they refer to child objects that are
    // created further down.
    tank->SetActive(false);
    body = tank->AddComponent<engine::Rigidbody>();
    tank->AddComponent<engine::BoxCollider>()->SetSize({1.8f, 1.6f, 2.2f});
    hit = world.CreateGameObject("Hit", &tank->transform())->AddComponent<FeedbackPlayer>();
    engine::GameObject* number = world.CreateGameObject("Number", &tank->transform());
    numberPlayer = number->AddComponent<FeedbackPlayer>();
    number->AddComponent<engine::WorldText>();
    damageNumber = number->AddComponent<FloatingText>();
    Load(*damageNumber, {{"_text", "Tank/Number"}});
    nlohmann::json abilities = nlohmann::json::array();
    for (AbilityType kind : KINDS) {
      // The + 1 turns the enum's value into its row in the name table: a kind of value 0 stands in
      // row 1. The text also becomes the object's name, so the paths collected in abilities find
      // it.
      const std::string name =
          std::string(engine::EnumNames<AbilityType>::VALUES[static_cast<size_t>(kind) + 1].second);
      engine::GameObject* holder = world.CreateGameObject(name, &tank->transform());
      auto* ability = holder->AddComponent<TypedAbility>();
      ability->type = kind;
      perks.push_back(ability);
      abilities.push_back("Tank/" + name);
    }
    // A perk is full at level maxLevel - 1: the shield's limit of 1 makes level 0 its last, and
    // the laser's 6 makes level 5 its last. A limit of 0 means that there is none.
    perks[0]->maxLevel = 7;
    perks[3]->maxLevel = 1;
    perks[2]->maxLevel = perks[4]->maxLevel = perks[5]->maxLevel = 0;
    player = tank->AddComponent<Player>();
    Load(*player, {{"_feedbacksTakeDamage", "Tank/Hit"},
                   {"_abilities", abilities},
                   {"firstAbilities", {"Tank/ForwardShoot", "Tank/Laser"}},
                   {"_feedbacksTextDamage", "Tank/Number"},
                   {"_feedbacksTextDamageMain", "Tank/Number"}});
    trigger = tank->AddComponent<PlayerTriggerLose>();
    Load(*trigger, {{"_player", "Tank"}});
    tank->SetActive(true);
    // Records the amount announced by each hit, including those that the grace time or the shield
    // keeps from the hit points.
    hits = player->OnTakeDamage.Subscribe([this](double dmg) { incoming.push_back(dmg); });
  }

  Block* AddBlock(ColorBlockType color, const glm::vec3& position) {
    engine::GameObject* object = world.CreateGameObject("Block");
    object->SetTag("Block");
    object->SetLayer(engine::LayerMask::NameToLayer("Block"));
    object->transform().SetPosition(position);
    object->SetActive(false);
    object->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(2.2f));
    Block* block = object->AddComponent<Block>();
    Load(*block, {{"_collider", "Block"}});
    object->SetActive(true);
    block->Initialization(500.0, color, TankType::NOTANK);
    return block;
  }

  engine::Rigidbody* body = nullptr;
  FeedbackPlayer* hit = nullptr;
  FeedbackPlayer* numberPlayer = nullptr;
  FloatingText* damageNumber = nullptr;
  std::vector<TypedAbility*> perks;
  Player* player = nullptr;
  PlayerTriggerLose* trigger = nullptr;
  std::vector<double> incoming;
  engine::Subscription hits;
};

TEST_F(PlayerTest, StartsAtFullHealthAndANewRunGivesTheMainGun) {
  EXPECT_EQ(player->HP(), 100.0);
  EXPECT_EQ(player->MaxHP(), 100.0);
  for (TypedAbility* perk : perks) EXPECT_EQ(perk->Level(), -1);
  Play();
  // Play gives the main gun alone, although firstAbilities names the laser too.
  EXPECT_EQ(perks[0]->Level(), 0);
  EXPECT_EQ(player->CountAbilityActive(), 1);
}

TEST_F(PlayerTest, AHitStartsAGraceTimeOfOneSecond) {
  Play();
  player->TakeDamage(10.6, false, AbilityType::None);
  EXPECT_DOUBLE_EQ(player->HP(), 89.4);
  // The number cuts the fraction off: 10.6 shows as 10, where rounding would give 11. The hit
  // points still lose the full 10.6.
  EXPECT_EQ(damageNumber->Value(), "10");
  EXPECT_EQ(numberPlayer->PlayCount(), 1);
  Frames(30);
  player->TakeDamage(10.0, false, AbilityType::None);  // 0.5 s later: swallowed
  EXPECT_DOUBLE_EQ(player->HP(), 89.4);
  EXPECT_EQ(numberPlayer->PlayCount(), 1);
  // 30 + 42 frames are 1.2 s since the first hit but 0.7 s since the swallowed one, so the next
  // hit lands only if a swallowed hit does not restart the grace time.
  Frames(42);
  player->TakeDamage(10.0, false, AbilityType::None);  // 1.2 s after the first
  EXPECT_DOUBLE_EQ(player->HP(), 79.4);
  EXPECT_EQ(incoming, (std::vector<double>{10.6, 10.0, 10.0}));
}

TEST_F(PlayerTest, TheShieldKeepsTheHitPointsAndPlaysTheHit) {
  Play();
  player->isHasShield = true;
  player->TakeDamage(30.0, false, AbilityType::None);
  EXPECT_EQ(player->HP(), 100.0);
  EXPECT_EQ(hit->PlayCount(), 1);
  EXPECT_EQ(numberPlayer->PlayCount(), 0);
  EXPECT_EQ(incoming, std::vector<double>{30.0});
  // A hit on the shield starts no grace time.
  EXPECT_TRUE(player->isDamagable);
}

TEST_F(PlayerTest, ABlockReachingTheTankHurtsItByColourAndBursts) {
  struct Case {
    ColorBlockType color;
    bool shield;
    double loss;
  };
  const Case cases[] = {{ColorBlockType::RED, false, 60.0},
                        {ColorBlockType::ORANGE, false, 50.0},
                        {ColorBlockType::GREEEN, false, 40.0},
                        {ColorBlockType::RED, true, 0.0}};
  float lane = 0.0f;
  for (const Case& c : cases) {
    ProjectContext::GameStatus().SetStatus(GameStatus::Status::Menu);  // a fresh tank
    Play();
    player->isHasShield = c.shield;
    lane += 10.0f;  // away from the blocks of the cases before
    player->transform().SetPosition({lane, 0.0f, 0.0f});
    // With centred boxes, the block's near face is at z = 3 - 1.1 = 1.9 and the tank's front at
    // 1.1. The gap of 0.8 closes in 0.04 s at 20 units/s, well within the 20 frames.
    Block* block = AddBlock(c.color, {lane, 0.0f, 3.0f});
    body->SetVelocity({0.0f, 0.0f, 20.0f});
    Frames(20);
    EXPECT_EQ(100.0 - player->HP(), c.loss) << static_cast<int>(c.color) << " " << c.shield;
    EXPECT_FALSE(block->isLife()) << "the block bursts either way";
    Frames(60);  // past the grace time
  }
}

TEST_F(PlayerTest, DeathLosesTheRunAndAContinueRestoresTheHealthAndKeepsThePerks) {
  Play();
  perks[1]->SetLevel(2);
  player->TakeDamage(150.0, false, AbilityType::None);
  EXPECT_FALSE(player->isLife());
  EXPECT_EQ(ProjectContext::GameStatus().CurrentStatus(), GameStatus::Status::Lose);
  Frames(70);
  // Going straight from Lose to Play is what marks a continue. Passing through Menu would drop the
  // laser to -1, as the end of this test shows.
  ProjectContext::GameStatus().SetStatus(GameStatus::Status::Play);  // the continue
  EXPECT_EQ(player->HP(), 100.0);
  EXPECT_EQ(perks[1]->Level(), 2);
  ProjectContext::GameStatus().SetStatus(GameStatus::Status::Menu);
  for (TypedAbility* perk : perks) EXPECT_EQ(perk->Level(), -1);
}

TEST_F(PlayerTest, CountsThePerkLevelsHeld) {
  perks[0]->SetLevel(2);
  perks[1]->SetLevel(0);
  // Level 2 counts as three (0, 1 and 2) and level 0 as one, so the sum is 4; the perks at -1 add
  // nothing.
  EXPECT_EQ(player->CountAbilityActive(), 4);
}

TEST_F(PlayerTest, OffersAfterTheFirstTwoStandForEachFamilyOnce) {
  perks[2]->SetLevel(5);   // CritS, no limit: still upgradable
  perks[4]->SetLevel(-1);  // CritM
  perks[5]->SetLevel(0);   // CritL
  perks[3]->SetLevel(0);   // the shield at its only level
  std::set<Ability*> representatives;
  std::vector<Ability*> candidates{perks[3]};  // left from an earlier offer: emptied first
  // The crit perk is drawn at random. If the three are equally likely, 60 draws miss one of them
  // with a chance of about 3 × (2/3)^60, less than one in ten billion.
  for (int draw = 0; draw < 60; ++draw) {
    player->GetAbilitiesCanGrade2(candidates);
    // The two first abilities come in fixed order, then one crit perk for its whole family. The
    // shield is full at level 0 and is left out.
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0], perks[0]);
    EXPECT_EQ(candidates[1], perks[1]);
    representatives.insert(candidates[2]);
  }
  EXPECT_EQ(representatives, (std::set<Ability*>{perks[2], perks[4], perks[5]}));
  player->GetFirstTwoAbilities(candidates);
  EXPECT_EQ(candidates, (std::vector<Ability*>{perks[0], perks[1]}));
  // Level 5 is the laser's last, so the list shrinks to one entry and nothing takes the free
  // place.
  perks[1]->SetLevel(5);
  player->GetFirstTwoAbilities(candidates);
  EXPECT_EQ(candidates, std::vector<Ability*>{perks[0]});
}

}  // namespace
}  // namespace game
