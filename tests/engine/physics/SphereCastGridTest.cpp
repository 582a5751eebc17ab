// A sphere cast answers through the collider grid (a test that it meets nothing before its path
// is worked out, then the colliders filed near it) exactly as Box2D's tree would answer it: the
// same colliders in the same order, the same distances, points and normals to the bit, so the
// grid drops no hit and adds none.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/AddBox.h"

namespace engine {

// The sphere cast through Box2D's tree alone, with no grid before it.
class SphereCastThroughTree {
 public:
  // The yardstick the grid is measured against: it works out the path and sweeps Box2D's tree
  // directly, returning how many hits it wrote.
  static int Cast(PhysicsWorld& physics, const glm::vec3& origin, float radius,
                  const glm::vec3& direction, float distance, uint32_t layerMask,
                  std::span<RaycastHit> hits, QueryTriggerInteraction triggers) {
    // Written as a negated comparison so that a NaN distance is refused along with a negative one;
    // an infinite distance passes on to the sweep.
    if (hits.empty() || !(distance >= 0.0f)) return 0;
    // Must come before the sweep, which is called directly here, or the tree could answer for an
    // older state of the world than the grid does.
    physics.SyncIfStale();
    return physics.SweepSphereInTree(PhysicsWorld::PathOf(origin, radius, direction, distance),
                                     layerMask, hits, triggers);
  }
};

namespace {

constexpr int CAST_GROUND = 4;
constexpr int CAST_BLOCK = 2;
constexpr int CAST_WALL = 5;
// A mask has one bit per layer, so layer 2 becomes 1 << 2 = 4. CAST_GROUND is also 4 but is a
// layer number: shift it before using it as a mask.
constexpr uint32_t CAST_BLOCKS = 1u << CAST_BLOCK;
constexpr size_t CAST_ROOM = 4;  // hits per cast, as a shell keeps

struct CastCase {
  // Shown in failure messages and used to look a case up, so names in the table must be unique.
  std::string name;
  glm::vec3 origin;
  float radius;
  // Need not be of unit length: the cases include {0, 3, 4}, a zero vector and infinite or NaN
  // parts.
  glm::vec3 direction;
  float distance;
  uint32_t layerMask;
};

// Compares bytes, not values: 0.0 and -0.0 differ here, while a NaN equals another with the same
// bits. The == operator would say the opposite in both cases.
bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof(float)) == 0;
}
bool SameBits(const glm::vec3& a, const glm::vec3& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

// Casts `c` both ways and expects the same hits; returns how many.
int ExpectAsThroughTree(World& world, const CastCase& c, QueryTriggerInteraction triggers) {
  std::array<RaycastHit, CAST_ROOM> found;
  std::array<RaycastHit, CAST_ROOM> tree;
  const int count = Physics::SphereCast(c.origin, c.radius, c.direction, c.distance, c.layerMask,
                                        found, triggers);
  // Physics::SphereCast is handed no world, so the comparison means something only while it
  // reaches the same world as the one passed in here.
  const int expected = SphereCastThroughTree::Cast(world.physics(), c.origin, c.radius, c.direction,
                                                   c.distance, c.layerMask, tree, triggers);
  EXPECT_EQ(count, expected) << c.name;
  // A shell asks the grid first and casts only where it may meet something.
  const PreparedSphereCast prepared =
      PhysicsWorld::PrepareSphereCast(c.radius, c.direction, c.distance, c.layerMask, triggers);
  // Checked one way: MayMeet may say yes to a cast that then meets nothing, but a no where the
  // tree has hits would lose them.
  if (expected > 0) {
    EXPECT_TRUE(world.physics().MayMeet(c.origin, prepared)) << c.name << ": told it meets nothing";
  }
  std::array<RaycastHit, CAST_ROOM> preparedHits;
  // The prepared cast holds no origin, so it is given again here. Its count is compared; the loop
  // below looks at the hits of the plain cast.
  EXPECT_EQ(world.physics().SphereCast(c.origin, prepared, preparedHits), expected) << c.name;
  // The expectations above do not stop the function, so on differing counts this reads just the
  // slots both casts filled.
  for (size_t h = 0; h < static_cast<size_t>(std::min(count, expected)); ++h) {
    EXPECT_EQ(found[h].collider, tree[h].collider) << c.name << " hit " << h;
    EXPECT_EQ(found[h].gameObject, tree[h].gameObject) << c.name << " hit " << h;
    EXPECT_TRUE(SameBits(found[h].distance, tree[h].distance)) << c.name << " hit " << h;
    EXPECT_TRUE(SameBits(found[h].point, tree[h].point)) << c.name << " hit " << h;
    EXPECT_TRUE(SameBits(found[h].normal, tree[h].normal)) << c.name << " hit " << h;
  }
  // The tree's count, so that callers' checks on it speak of the scene and not of the grid.
  return expected;
}

// A field in rows four units deep, the grid's: a ground slab and two side walls under every
// cast, blocks on the rows' borders and inside them, a trigger, a block high above, a circle, a
// turned box, two blocks a cast meets at one distance, and a file of blocks longer than a cast's
// room.
class SphereCastGridTest : public ::testing::Test {
 protected:
  // Height is y and the rows follow z. The ground's top lies at y = 0, and the low blocks, one
  // unit high and centred at 0.5, stand on it.
  SphereCastGridTest() {
    AddBox("Ground", {0.0f, -0.5f, 40.0f}, {40.0f, 1.0f, 200.0f}, CAST_GROUND);
    AddBox("LeftWall", {-12.0f, 1.0f, 40.0f}, {1.0f, 2.0f, 200.0f}, CAST_WALL);
    AddBox("RightWall", {12.0f, 1.0f, 40.0f}, {1.0f, 2.0f, 200.0f}, CAST_WALL);
    // Spans z 7.5 to 8.5, across the border at 8, whereas the next block spans 5 to 6, within the
    // row from 4 to 8.
    AddBox("OnBorder", {0.0f, 0.5f, 8.0f}, {1.0f, 1.0f, 1.0f}, CAST_BLOCK);
    AddBox("Inside", {3.0f, 0.5f, 5.5f}, {1.0f, 1.0f, 1.0f}, CAST_BLOCK);
    AddBox("Trigger", {-3.0f, 0.5f, 6.0f}, {1.0f, 1.0f, 0.5f}, CAST_BLOCK)->SetIsTrigger(true);
    // Seen from above it lies on the column cast's path, but that cast runs at height 0.5 and must
    // pass beneath it.
    AddBox("High", {0.0f, 10.0f, 14.0f}, {1.0f, 1.0f, 1.0f}, CAST_BLOCK);
    GameObject* round = world.CreateGameObject("Round");
    round->SetLayer(CAST_BLOCK);
    round->transform().SetPosition({6.0f, 0.5f, 12.0f});
    round->AddComponent<SphereCollider>()->SetRadius(0.7f);
    AddBox("Turned", {-6.0f, 0.5f, 12.0f}, {1.0f, 1.0f, 2.0f}, CAST_BLOCK)
        ->transform()
        .SetEulerAngles({0.0f, 30.0f, 0.0f});
    // The two mirror each other about x = 0. A sphere of radius 1.2 coming from z = 17 on that
    // line touches both inner corners, (±0.5, 19.5), after about 1.41 units.
    AddBox("TieLeft", {-1.0f, 0.5f, 20.0f}, {1.0f, 1.0f, 1.0f}, CAST_BLOCK);
    AddBox("TieRight", {1.0f, 0.5f, 20.0f}, {1.0f, 1.0f, 1.0f}, CAST_BLOCK);
    // Six blocks at z 2, 3.5, 5, 6.5, 8 and 9.5 against a room of four, so a cast along x = 9 has
    // to leave some out.
    for (int i = 0; i < 6; ++i) {
      AddBox("File", {9.0f, 0.5f, 2.0f + 1.5f * static_cast<float>(i)}, {1.0f, 1.0f, 1.0f},
             CAST_BLOCK);
    }
  }

  BoxCollider* AddBox(const char* name, glm::vec3 position, glm::vec3 size, int layer) {
    // The qualifier is needed: inside this class the plain name finds this member, which hides the
    // free function.
    return engine::AddBox(world, name, position, size, layer);
  }

  static std::vector<CastCase> Cases() {
    // Along the rows, not upwards: height is y, as the case "straight up" uses it.
    const glm::vec3 up(0.0f, 0.0f, 1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Odd input is here to show that both ways agree, whatever they answer. In "no distance,
    // touching" the sphere reaches z 7.2 + 0.5 = 7.7, past the block's face at 7.5, so it overlaps
    // without moving.
    return {
        {"up a column across row borders", {0.0f, 0.5f, 0.0f}, 0.25f, up, 20.0f, CAST_BLOCKS},
        {"a shell's step ending on a row border", {0.0f, 0.5f, 5.0f}, 0.5f, up, 2.0f, CAST_BLOCKS},
        {"starting on a row border", {0.0f, 0.5f, 4.0f}, 0.5f, up, 1.6f, CAST_BLOCKS},
        {"starting inside a block", {0.2f, 0.5f, 8.1f}, 0.5f, up, 1.6f, CAST_BLOCKS},
        {"no distance, touching", {0.0f, 0.5f, 7.2f}, 0.5f, up, 0.0f, CAST_BLOCKS},
        {"no distance, in the open", {0.0f, 0.5f, 2.0f}, 0.5f, up, 0.0f, CAST_BLOCKS},
        {"another layer's blocks", {0.0f, 0.5f, 0.0f}, 0.25f, up, 20.0f, 1u << 7},
        {"through the trigger", {-3.0f, 0.5f, 0.0f}, 0.25f, up, 20.0f, CAST_BLOCKS},
        {"high above the low blocks", {0.0f, 10.0f, 0.0f}, 0.25f, up, 20.0f, CAST_BLOCKS},
        {"the ground and walls too",
         {-10.0f, 0.5f, 0.0f},
         1.6f,
         {-1.0f, 0.0f, 1.0f},
         5.0f,
         CAST_BLOCKS | (1u << CAST_GROUND) | (1u << CAST_WALL)},
        {"into the side wall",
         {10.5f, 0.5f, 30.0f},
         0.5f,
         {1.0f, 0.0f, 0.2f},
         3.0f,
         1u << CAST_WALL},
        {"two blocks at one distance", {0.0f, 0.5f, 17.0f}, 1.2f, up, 5.0f, CAST_BLOCKS},
        {"more blocks than room", {9.0f, 0.5f, -2.0f}, 0.25f, up, 20.0f, CAST_BLOCKS},
        {"onto a circle", {6.3f, 0.5f, 8.0f}, 0.5f, up, 10.0f, CAST_BLOCKS},
        {"onto a turned box", {-6.5f, 0.5f, 8.0f}, 0.5f, {0.1f, 0.0f, 1.0f}, 10.0f, CAST_BLOCKS},
        {"slanted upwards", {0.0f, 0.5f, 0.0f}, 0.25f, {0.0f, 3.0f, 4.0f}, 20.0f, CAST_BLOCKS},
        {"straight up", {0.0f, 0.5f, 8.0f}, 0.25f, {0.0f, 1.0f, 0.0f}, 5.0f, CAST_BLOCKS},
        {"no direction", {0.0f, 0.5f, 8.0f}, 0.25f, glm::vec3(0.0f), 5.0f, CAST_BLOCKS},
        {"no radius", {0.0f, 0.5f, 0.0f}, 0.0f, up, 20.0f, CAST_BLOCKS},
        {"a negative radius", {0.0f, 0.5f, 0.0f}, -1.0f, up, 20.0f, CAST_BLOCKS},
        {"a negative distance", {0.0f, 0.5f, 7.2f}, 0.5f, up, -1.0f, CAST_BLOCKS},
        {"an endless distance", {3.0f, 0.5f, -100.0f}, 0.5f, up, inf, CAST_BLOCKS},
        {"an endless direction", {0.0f, 0.5f, 7.0f}, 0.5f, {inf, 0.0f, 1.0f}, 2.0f, CAST_BLOCKS},
        {"an undefined direction", {0.0f, 0.5f, 7.0f}, 0.5f, {nan, 0.0f, 1.0f}, 2.0f, CAST_BLOCKS},
        {"far out", {0.0f, 0.5f, 1e9f}, 0.5f, up, 2.0f, CAST_BLOCKS},
    };
  }

  // GoogleTest builds a new fixture for each test, so blocks added or layers changed in one do not
  // reach the next.
  World world;
};

TEST_F(SphereCastGridTest, EachCastFindsWhatBox2DsTreeFinds) {
  const std::vector<CastCase> cases = Cases();
  for (const QueryTriggerInteraction triggers :
       {QueryTriggerInteraction::Collide, QueryTriggerInteraction::Ignore}) {
    for (const CastCase& c : cases) ExpectAsThroughTree(world, c, triggers);
  }
  // The table reaches what it names: a tie, a full room, the deep colliders, a start inside.
  const auto countOf = [&](const std::string& name) {
    for (const CastCase& c : cases) {
      if (c.name == name) return ExpectAsThroughTree(world, c, QueryTriggerInteraction::Collide);
    }
    // No expected count accepts -1, so a case renamed in the table fails the test instead of going
    // unchecked.
    return -1;
  };
  // Agreement alone would also hold if both ways found nothing, so these counts pin down what the
  // scene must yield.
  EXPECT_EQ(countOf("two blocks at one distance"), 2);
  EXPECT_EQ(countOf("more blocks than room"), static_cast<int>(CAST_ROOM));
  // The sphere overlaps both at its start: it reaches x -11.6, past the wall's face at -11.5, and
  // y -1.1, below the ground's top at 0.
  EXPECT_GE(countOf("the ground and walls too"), 2);
  EXPECT_EQ(countOf("starting inside a block"), 1);
  EXPECT_EQ(countOf("through the trigger"), 1);
}

TEST_F(SphereCastGridTest, RandomCastsOverRandomRowsFindWhatBox2DsTreeFinds) {
  // A fixed seed makes a failure repeatable. An added or removed draw shifts the ones after it and
  // so changes the scene and the casts.
  std::mt19937 random(2027);
  std::uniform_real_distribution<float> across(-11.0f, 11.0f);
  std::uniform_real_distribution<float> along(-4.0f, 40.0f);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_real_distribution<float> size(0.2f, 2.5f);
  for (int i = 0; i < 60; ++i) {
    AddBox("Random", {across(random), 0.5f, along(random)}, {size(random), 1.0f, size(random)},
           CAST_BLOCK);
  }
  int hits = 0;
  for (int i = 0; i < 400; ++i) {
    // Radii run from 0.08 to 1 and distances from 0.4 to 5. Every fifth cast takes all layers,
    // which brings in the ground and walls.
    const CastCase c{"random " + std::to_string(i), {across(random), unit(random), along(random)},
                     size(random) * 0.4f,           {unit(random), 0.0f, unit(random)},
                     size(random) * 2.0f,           i % 5 == 0 ? Physics::ALL_LAYERS : CAST_BLOCKS};
    hits += ExpectAsThroughTree(world, c, QueryTriggerInteraction::Collide);
  }
  EXPECT_GT(hits, 100);  // the casts really meet blocks
}

TEST_F(SphereCastGridTest, ALayerSetAnewIsSeenByTheNextCast) {
  // Stands at z 29.5 to 30.5, away from the fixture's other blocks, so a cast from z = 27 on the
  // blocks' layer can meet just this one.
  BoxCollider* moved = AddBox("Moved", {-9.0f, 0.5f, 30.0f}, glm::vec3(1.0f), CAST_BLOCK);
  const CastCase onBlocks{
      "on the blocks' layer", {-9.0f, 0.5f, 27.0f}, 0.5f, {0, 0, 1}, 5.0f, CAST_BLOCKS};
  CastCase onOther = onBlocks;
  onOther.name = "on the other layer";
  onOther.layerMask = 1u << 7;
  // Casting before the change matters: the grid has then answered with the old layer, and a kept
  // copy of it would show below.
  EXPECT_EQ(ExpectAsThroughTree(world, onBlocks, QueryTriggerInteraction::Collide), 1);
  EXPECT_EQ(ExpectAsThroughTree(world, onOther, QueryTriggerInteraction::Collide), 0);
  // No synchronisation is asked for here; the next cast must notice the new layer by itself,
  // losing the block under the old mask and finding it under the new.
  moved->gameObject().SetLayer(7);
  EXPECT_EQ(ExpectAsThroughTree(world, onBlocks, QueryTriggerInteraction::Collide), 0);
  EXPECT_EQ(ExpectAsThroughTree(world, onOther, QueryTriggerInteraction::Collide), 1);
}

}  // namespace
}  // namespace engine
