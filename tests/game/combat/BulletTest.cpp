/*
 * Fires shells through Bullet::Fire into a small field and checks what a flight leaves behind: hit
 * points taken, numbers shown, shells back in the pool. A block of 1000 hit points stands at z =
 * 10, so a shell shot from the origin along +z meets it, while starts at x = 5 or x = 20 pass it
 * by. A test sets the status to Play, fires, steps the world with Frames and then reads the
 * result. Shell pointers can still be read after the flight, because the pool switches a shell off
 * and keeps it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "game/battlefield/Block.h"
#include "game/combat/Bullet.h"
#include "game/combat/Player.h"
#include "tests/game/combat/CombatFixture.h"

namespace game {
namespace {

// A shell fired at a block ahead, a player's tank whose collider sits on a child, and the crit
// and damage numbers each shows.
class BulletTest : public CombatFixture {
 protected:
  BulletTest() {
    engine::GameObject* object = world.CreateGameObject("Block");
    object->SetTag("Block");
    object->SetLayer(engine::LayerMask::NameToLayer("Block"));
    object->transform().SetPosition({0.0f, 0.0f, 10.0f});
    // Inactive until its fields are read, so that Awake finds the number already linked. The
    // number child has to exist before Load, which looks up its path at once.
    object->SetActive(false);
    // A cube of side 2.2 centred on z = 10 has its near face at z = 8.9. At 30 units a second a
    // shell from the origin needs about 0.3 s, well within 30 frames (0.5 s).
    object->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(2.2f));
    blockNumber =
        world.CreateGameObject("Number", &object->transform())->AddComponent<FeedbackPlayer>();
    block = object->AddComponent<Block>();
    Load(*block, {{"_feedbacksTextDamageMain", "Block/Number"}});
    object->SetActive(true);
    block->Initialization(1000.0, ColorBlockType::ORANGE, TankType::NOTANK);
  }

  Bullet* Fire(PoolTag tag, const glm::vec3& from, const glm::vec3& direction, double power) {
    return Bullet::Fire(tag, from, AbilityType::ForwardShoot, direction, power, 1.0f,
                        Bullet::GUN_SPEED);
  }

  // The fixture's base chance is 0, so the value added here is the whole chance, in percent: 100
  // makes a crit certain.
  void SetCritChance(double chance) {
    characteristic->CritChance()->AddAdditive(ParameterImproved::TypeAdditive::First, chance);
  }

  Block* block = nullptr;
  FeedbackPlayer* blockNumber = nullptr;
};

TEST_F(BulletTest, DamageFadesOverTheLastHalfOfTheLife) {
  Play();
  Bullet* bullet = Fire(PoolTag::Bullet, {20.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 10.0);
  Frames(60);
  EXPECT_DOUBLE_EQ(bullet->Power(), 10.0) << "full power for the first 1.5 s";
  Frames(75);  // 2.25 s old: 0.75 s of 3 left
  // Half of the fading 1.5 s is left, so half of the 10 remains. The tolerance covers time summed
  // up from float frames.
  EXPECT_NEAR(bullet->Power(), 5.0, 1e-4);
  EXPECT_TRUE(bullet->gameObject().activeSelf());
  // 60 + 75 + 46 = 181 frames, one more than the 180 that make up 3 s.
  Frames(46);
  EXPECT_FALSE(bullet->gameObject().activeSelf()) << "back in the pool after 3 s";
}

TEST_F(BulletTest, AHitDamagesTheBlockAndStopsTheShell) {
  Play();
  Bullet* bullet = Fire(PoolTag::Bullet, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 10.0);
  Frames(30);
  EXPECT_EQ(block->HP(), 990.0);
  EXPECT_EQ(blockNumber->PlayCount(), 1) << "a plain hit shows the block's own number";
  EXPECT_FALSE(bullet->gameObject().activeSelf());
}

TEST_F(BulletTest, CritsFollowTheChanceAndShowTheirOwnNumber) {
  struct Case {
    double chance;
    double damage;
    int blockNumbers;
  };
  // The fixture's crit power is 2, so a sure crit turns 10 into 20. The block's own number must
  // then stay still, hence the last 0.
  const Case cases[] = {{0.0, 10.0, 1}, {100.0, 20.0, 0}};
  Play();
  for (const Case& c : cases) {
    characteristic->ResetCrits();
    SetCritChance(c.chance);
    const double before = block->HP();
    const int numbersBefore = blockNumber->PlayCount();
    Fire(PoolTag::Bullet, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 10.0);
    FloatingText* crit = world.FindObjectOfType<FloatingText>();
    Frames(30);
    EXPECT_EQ(before - block->HP(), c.damage) << "chance " << c.chance;
    EXPECT_EQ(blockNumber->PlayCount() - numbersBefore, c.blockNumbers) << "chance " << c.chance;
    if (c.chance == 100.0) {
      EXPECT_EQ(crit->Value(), "20");
    }
  }
}

TEST_F(BulletTest, DroneShellsShowTheirNumberInsteadOfTheBlock) {
  Play();
  Fire(PoolTag::DroneBullet, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 7.0);
  Frames(30);
  EXPECT_EQ(block->HP(), 993.0);
  EXPECT_EQ(blockNumber->PlayCount(), 0);
  std::vector<FloatingText*> numbers;
  world.FindObjectsOfType<FloatingText>(numbers);
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0]->Value(), "7");
}

TEST_F(BulletTest, AShellMeetsWhatTheShellsBeforeItInTheStepLeft) {
  // Two shells side by side reach the block in one physics step; the first one's hit breaks it,
  // so the second flies on through where it stood, to the block behind.
  Load(*block, {{"_collider", "Block"}});
  block->Initialization(10.0, ColorBlockType::ORANGE, TankType::NOTANK);
  engine::GameObject* object = world.CreateGameObject("Behind");
  object->SetTag("Block");
  object->SetLayer(engine::LayerMask::NameToLayer("Block"));
  object->transform().SetPosition({0.0f, 0.0f, 20.0f});
  object->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(2.2f));
  Block* behind = object->AddComponent<Block>();
  behind->Initialization(1000.0, ColorBlockType::ORANGE, TankType::NOTANK);
  Play();
  Bullet* first = Fire(PoolTag::Bullet, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 10.0);
  Bullet* second = Fire(PoolTag::Bullet, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 10.0);
  // The near face of the block behind is at z = 18.9, about 0.63 s away; 30 frames would cover 15
  // units and fall short.
  Frames(60);
  EXPECT_LE(block->HP(), 0.0);
  EXPECT_EQ(behind->HP(), 990.0) << "one shell on, one hit";
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_FALSE(second->gameObject().activeSelf());
}

TEST_F(BulletTest, EnemyShellFindsThePlayerOnTheParentOfAChildCollider) {
  engine::GameObject* tank = world.CreateGameObject("Tank");
  tank->transform().SetPosition({0.0f, 0.0f, -10.0f});
  // Player wakes once the hull is attached. Tag, layer and collider sit on the hull, Player on its
  // parent, so the hit has to be traced upwards.
  tank->SetActive(false);
  Player* player = tank->AddComponent<Player>();
  engine::GameObject* hull = world.CreateGameObject("Hull", &tank->transform());
  hull->SetTag("Player");
  hull->SetLayer(engine::LayerMask::NameToLayer("Player"));
  hull->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(2.0f));
  tank->SetActive(true);
  Play();
  Fire(PoolTag::EnemyBullet, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, 15.0);
  Frames(30);
  EXPECT_EQ(player->HP(), 85.0);
}

TEST_F(BulletTest, AShellShotAgainFliesItsNewPath) {
  Play();
  Bullet* first = Fire(PoolTag::Bullet, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1.0);
  Frames(30);
  ASSERT_FALSE(first->gameObject().activeSelf()) << "it hit the block";
  // Across the field at twice the speed, from the pool's last returned shell.
  Bullet* again = Bullet::Fire(PoolTag::Bullet, {-20.0f, 0.0f, 30.0f}, AbilityType::ForwardShoot,
                               {1.0f, 0.0f, 0.0f}, 1.0, 1.0f, 2.0f * Bullet::GUN_SPEED);
  ASSERT_EQ(again, first) << "the same shell, which flew up the field before";
  const glm::vec3 from = again->transform().localPosition();
  // Shells move in physics steps, which need not match frames one to one, so the distance is
  // measured against the fixed clock. At 60 units a second, 0.2 s of it gives 12 units.
  const double start = world.clock().fixedTime;
  Frames(12);
  const auto elapsed = static_cast<float>(world.clock().fixedTime - start);
  const glm::vec3 flown = again->transform().localPosition() - from;
  EXPECT_NEAR(flown.x, 2.0f * Bullet::GUN_SPEED * elapsed, 1e-3f);
  // Compared exactly: any speed along z left from the first flight would show here.
  EXPECT_EQ(flown.z, 0.0f);
}

TEST_F(BulletTest, EnemyShellsFiredUpTheFieldGainSpeed) {
  Play();
  // The direction's z decides: down the field keeps 30, up makes it 35. Speeds are read straight
  // after Fire, before a frame runs.
  Bullet* down = Fire(PoolTag::EnemyBullet, {5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, 1.0);
  EXPECT_EQ(down->Speed(), 30.0f);
  Bullet* up = Fire(PoolTag::EnemyBullet, {5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1.0);
  EXPECT_EQ(up->Speed(), 35.0f);
  Bullet* mine = Fire(PoolTag::Bullet, {5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1.0);
  EXPECT_EQ(mine->Speed(), 30.0f) << "only enemy shells";
}

TEST_F(BulletTest, TheMenuTakesBackEveryShellInFlight) {
  Play();
  std::vector<Bullet*> flying;
  for (float x : {20.0f, 22.0f, 24.0f}) {
    flying.push_back(Fire(PoolTag::Bullet, {x, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1.0));
  }
  // Ten frames are about 0.17 s of a 3 s life, so the menu and not age ends these flights.
  Frames(10);
  ProjectContext::GameStatus().SetStatus(GameStatus::Status::Menu);
  for (Bullet* bullet : flying) EXPECT_FALSE(bullet->gameObject().activeSelf());
  Play();
  Bullet* again = Fire(PoolTag::Bullet, {20.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1.0);
  EXPECT_NE(std::find(flying.begin(), flying.end(), again), flying.end()) << "reused";
  // The second round shows that a shell taken back once and fired again still answers to the menu.
  ProjectContext::GameStatus().SetStatus(GameStatus::Status::Menu);
  EXPECT_FALSE(again->gameObject().activeSelf());
}

}  // namespace
}  // namespace game
