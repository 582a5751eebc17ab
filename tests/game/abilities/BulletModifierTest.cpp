/*
 * Checks how the explosion and ricochet perks change a shell's hit on a block. Some tests call an
 * explosion handler directly with a hand-made contact, which isolates its damage; the others fire
 * shells from the pools and run frames, so that perk level, arming, flight and hit work together.
 * Damage is read as hit points lost and adds up over the shots of a test. Both perks start not
 * held, so a test must set a level before firing to get a modified shell.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/abilities/AbilityExplosionShell.h"
#include "game/abilities/AbilityRicochet.h"
#include "game/abilities/CollisionBallExplosion.h"
#include "game/abilities/CollisionBallRicochet.h"
#include "game/battlefield/Block.h"
#include "tests/game/combat/CombatFixture.h"
#include "tests/support/AllocationCounter.h"

namespace game {
namespace {

// Blocks of 1000 hit points where a test puts them, and the two perks.
class BulletModifierTest : public CombatFixture {
 protected:
  // The table gives bounces by level: two at level 0, four at level 1.
  BulletModifierTest() {
    explosion = Add<AbilityExplosionShell>("Explosion", nlohmann::json::object());
    ricochet = Add<AbilityRicochet>("Ricochet", {{"_countRecochetInLevel", {2, 4}}});
  }

  // Makes a cube with edge `size`. The object stays inactive until its collider and block are in
  // place, and hit points are set only after it wakes. The layer matters as much as the tag, since
  // a shell's collision mask selects blocks by layer.
  Block* MakeBlock(const glm::vec3& position, float size) {
    engine::GameObject* object = world.CreateGameObject("Block" + std::to_string(++_blocks));
    object->SetTag("Block");
    object->SetLayer(engine::LayerMask::NameToLayer("Block"));
    object->transform().SetPosition(position);
    object->SetActive(false);
    object->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(size));
    Block* block = object->AddComponent<Block>();
    object->SetActive(true);
    block->Initialization(1000.0, ColorBlockType::RED, TankType::NOTANK);
    return block;
  }

  Bullet* Fire(PoolTag tag, AbilityType parent, const glm::vec3& from, double power) {
    return Bullet::Fire(tag, from, parent, {0.0f, 0.0f, 1.0f}, power, 1.0f, Bullet::GUN_SPEED);
  }

  // The 1000 must match the hit points that MakeBlock gives.
  static double Lost(const Block* block) { return 1000.0 - block->HP(); }

  AbilityExplosionShell* explosion = nullptr;
  AbilityRicochet* ricochet = nullptr;
  int _blocks = 0;
};

TEST_F(BulletModifierTest, AnExplosionDamagesTheBlocksAroundAndATenthMoreOfTheHitBlock) {
  Play();
  Bullet* shell = Fire(PoolTag::Bullet, AbilityType::ForwardShoot, {0.0f, 0.0f, 0.0f}, 10.0);
  Block* hit = MakeBlock({0.0f, 0.0f, 0.3f}, 0.2f);
  Block* left = MakeBlock({-0.3f, 0.0f, 0.0f}, 0.2f);
  Block* right = MakeBlock({0.3f, 0.0f, 0.0f}, 0.2f);
  Block* far = MakeBlock({2.0f, 0.0f, 0.0f}, 0.2f);
  // No frame has run since the blocks were placed, so their positions are handed to physics here;
  // the burst could otherwise miss them.
  engine::Physics::SyncTransforms();
  CollisionBallExplosion handler;
  // A reach of 0.4 and half the shell's power: the side blocks lose 10 * 0.5 = 5, while the
  // nearest face of the far one is 1.9 away. The hit block is also within reach but loses only a
  // tenth of the power, 1, because its direct hit is dealt elsewhere.
  handler.Arm(0.4f, 0.5f, nullptr);
  engine::RaycastHit contact;
  contact.gameObject = &hit->gameObject();
  EXPECT_FALSE(handler.CollitionIsLife(*shell, contact)) << "an explosion never keeps a shell";
  EXPECT_DOUBLE_EQ(Lost(hit), 1.0);
  EXPECT_DOUBLE_EQ(Lost(left), 5.0);
  EXPECT_DOUBLE_EQ(Lost(right), 5.0);
  EXPECT_DOUBLE_EQ(Lost(far), 0.0);

  // A hit on something other than a block does not explode.
  engine::GameObject* wall = world.CreateGameObject("Wall");
  // The left block is still within reach, so its loss staying at 5 shows that no second burst took
  // place.
  contact.gameObject = wall;
  handler.CollitionIsLife(*shell, contact);
  EXPECT_DOUBLE_EQ(Lost(left), 5.0);
}

TEST_F(BulletModifierTest, AnExplosionDamagesAtMostTenBlocks) {
  Play();
  Bullet* shell = Fire(PoolTag::Bullet, AbilityType::ForwardShoot, {0.0f, 0.0f, 0.0f}, 10.0);
  std::vector<Block*> blocks;
  // Twelve blocks, 30 degrees apart on a circle of radius 0.3, all lie within the reach of 0.4, so
  // only the cap can spare two of them.
  for (int i = 0; i < 12; ++i) {
    const float angle = glm::radians(30.0f * static_cast<float>(i));
    blocks.push_back(MakeBlock({0.3f * std::cos(angle), 0.0f, 0.3f * std::sin(angle)}, 0.1f));
  }
  engine::Physics::SyncTransforms();
  CollisionBallExplosion handler;
  handler.Arm(0.4f, 0.5f, nullptr);
  engine::RaycastHit contact;
  contact.gameObject = &blocks[0]->gameObject();
  handler.CollitionIsLife(*shell, contact);
  int damaged = 0;
  // Counts the blocks that lost anything, without fixing which ten they are.
  for (const Block* block : blocks) damaged += Lost(block) > 0.0 ? 1 : 0;
  EXPECT_EQ(damaged, 10);
}

TEST_F(BulletModifierTest, TheExplosionPerkBurstsHeldShellsOnTheirBlock) {
  // The shell starts 0.3 short of the block's face, so the block is within the burst's reach.
  Block* target = MakeBlock({0.0f, 0.0f, 10.0f}, 2.2f);
  const glm::vec3 start{0.0f, 0.0f, 8.6f};
  Play();
  Fire(PoolTag::Bullet, AbilityType::ForwardShoot, start, 10.0);
  Frames(30);
  EXPECT_DOUBLE_EQ(Lost(target), 10.0) << "not held: no explosion";
  explosion->SetLevel(0);
  Fire(PoolTag::Bullet, AbilityType::ForwardShoot, start, 10.0);
  Frames(30);
  // The total of both shots: 10 from the first, then 10 and a tenth of it, 1, from the second.
  EXPECT_DOUBLE_EQ(Lost(target), 21.0) << "the direct hit and a tenth of it";
}

TEST_F(BulletModifierTest, OnlyThePlayersGunAndDroneShellsAreModified) {
  struct Case {
    PoolTag tag;
    AbilityType parent;
    bool modified;
  };
  // Neither the pool nor the parent perk is enough alone: a shell from the Bullet pool is left as
  // it is when its parent is SidewaysCannon.
  const Case cases[] = {
      {PoolTag::EnemyBullet, AbilityType::None, false},
      {PoolTag::Bullet, AbilityType::SidewaysCannon, false},
      {PoolTag::Bullet, AbilityType::ForwardShoot, true},
      {PoolTag::Bullet, AbilityType::SidewaysShot, true},
      {PoolTag::DroneBullet, AbilityType::Drone, true},
  };
  Play();
  explosion->SetLevel(0);
  ricochet->SetLevel(0);
  for (const Case& c : cases) {
    Bullet* shell = Fire(c.tag, c.parent, {0.0f, 0.0f, 0.0f}, 10.0);
    ASSERT_NE(shell, nullptr);
    // Having the handlers is a sign of a modified shell only because the templates of these pools
    // carry none. Where a template has its own, as in HANDLED_SHELL_POOL, what counts is whether
    // they are armed.
    EXPECT_EQ(shell->gameObject().GetComponent<CollisionBallExplosion>() != nullptr, c.modified)
        << PoolTagName(c.tag) << " " << static_cast<int>(c.parent);
    EXPECT_EQ(shell->gameObject().GetComponent<CollisionBallRicochet>() != nullptr, c.modified);
  }
}

TEST_F(BulletModifierTest, ARicochetShellBouncesItsCountThenStopsWithBouncingOff) {
  Block* ahead = MakeBlock({0.0f, 0.0f, 10.0f}, 2.2f);
  Block* behind = MakeBlock({0.0f, 0.0f, -10.0f}, 2.2f);
  Play();
  ricochet->SetLevel(0);  // two bounces
  Bullet* shell = Fire(PoolTag::Bullet, AbilityType::ForwardShoot, {0.0f, 0.0f, 0.0f}, 10.0);
  const uint32_t normalMask = engine::LayerMask::GetMask({"Block"});
  // A shell that can bounce still collides with the block layer alone.
  EXPECT_EQ(shell->currentCollisionMask(), normalMask);
  // The faces are at 8.9 and -8.9, so three hits take 8.9 + 17.8 + 17.8 = 44.5 units, about 1.5 s
  // at 30 per second. The 3 s run here leaves time for a fourth hit, which must not come.
  Frames(180);
  EXPECT_DOUBLE_EQ(Lost(ahead), 20.0) << "hit first and third";
  EXPECT_DOUBLE_EQ(Lost(behind), 10.0);
  EXPECT_FALSE(shell->gameObject().activeSelf()) << "stopped at the third hit";

  ricochet->SetLevel(5);  // clamped to the last entry: four bounces
  EXPECT_EQ(ricochet->Level(), 1);
  EXPECT_FALSE(ricochet->CanUpgrade());
  // The count is handed over when a shell is fired, so it takes a new shot to see the new level.
  shell = Fire(PoolTag::Bullet, AbilityType::ForwardShoot, {0.0f, 0.0f, 0.0f}, 10.0);
  EXPECT_EQ(shell->gameObject().GetComponent<CollisionBallRicochet>()->Count(), 4);
}

TEST_F(BulletModifierTest, ABounceGivesTheShellAFreshLifeAtFullPower) {
  Block* ahead = MakeBlock({0.0f, 0.0f, 40.0f}, 2.2f);
  MakeBlock({0.0f, 0.0f, -40.0f}, 2.2f);
  Play();
  ricochet->SetLevel(0);
  Bullet* shell = Fire(PoolTag::Bullet, AbilityType::ForwardShoot, {0.0f, 0.0f, 0.0f}, 10.0);
  Frames(80);  // 1.3 s: just past the block 38.9 ahead at 30 per second, fading would have begun
  EXPECT_GT(Lost(ahead), 0.0);
  // Read just after the bounce, which comes at about 1.30 of the 1.33 s flown; the life left must
  // already have been renewed by then.
  EXPECT_GT(shell->LifeTime(), 2.5f);
  EXPECT_DOUBLE_EQ(shell->Power(), 10.0);
}

TEST_F(BulletModifierTest, HandlersOfTheShellsTemplateStayOffUntilThePerksArmThem) {
  // The shell starts 0.3 short of the block's face, so the block is within a burst's reach.
  Block* target = MakeBlock({0.0f, 0.0f, 10.0f}, 2.2f);
  Block* behind = MakeBlock({0.0f, 0.0f, -10.0f}, 2.2f);
  const glm::vec3 start{0.0f, 0.0f, 8.6f};
  Play();
  Bullet* shell = Fire(HANDLED_SHELL_POOL, AbilityType::ForwardShoot, start, 10.0);
  auto* bounce = shell->gameObject().GetComponent<CollisionBallRicochet>();
  auto* burst = shell->gameObject().GetComponent<CollisionBallExplosion>();
  ASSERT_NE(bounce, nullptr);
  ASSERT_NE(burst, nullptr);
  // Long enough for a bounced shell to reach the block behind, 17.5 units from the target's face,
  // so its zero loss does rule out a bounce.
  Frames(180);
  EXPECT_DOUBLE_EQ(Lost(target), 10.0) << "no burst";
  EXPECT_DOUBLE_EQ(Lost(behind), 0.0) << "no bounce";
  EXPECT_FALSE(shell->gameObject().activeSelf()) << "stopped at its hit";

  explosion->SetLevel(0);
  ricochet->SetLevel(0);
  // Makes room for the next entry beforehand, so that growth of this list is not counted as an
  // allocation of the shot.
  shots.reserve(shots.size() + 1);
  const uint64_t allocations = testing_support::allocationCount.load();
  // The stopped shell went back to its pool and is handed out again, now with both handlers armed.
  EXPECT_EQ(Fire(HANDLED_SHELL_POOL, AbilityType::ForwardShoot, start, 10.0), shell);
  EXPECT_EQ(testing_support::allocationCount.load(), allocations)
      << "a modified shot of a shell with its handlers allocates nothing";
  EXPECT_EQ(shell->gameObject().GetComponent<CollisionBallRicochet>(), bounce);
  EXPECT_EQ(shell->gameObject().GetComponent<CollisionBallExplosion>(), burst);
  std::vector<engine::Component*> components;
  shell->gameObject().GetComponents(components);
  EXPECT_EQ(components.size(), 3u) << "the shell and its two handlers, none added";
  // Five frames cover about 2.5 units: enough to hit the face 0.3 ahead and turn back, too few to
  // reach the block behind.
  Frames(5);
  EXPECT_DOUBLE_EQ(Lost(target), 21.0) << "the direct hit and a tenth of it";
  // The explosion never keeps a shell, so the ricochet's answer alone is enough to keep it flying
  // when both are armed.
  EXPECT_TRUE(shell->gameObject().activeSelf());
  EXPECT_LT(shell->Direction().z, 0.0f) << "bounced back";
}

}  // namespace
}  // namespace game
