// A batch of sphere casts writes, cast by cast, exactly what SphereCast writes (the same
// colliders in the same order, the same distances, points and normals to the bit), and its stamp
// tells rightly whether a cast's hits still stand after the world changed.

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
#include "engine/physics/SphereCollider.h"
#include "tests/support/CountingAllocator.h"

namespace engine {
namespace {

constexpr int BATCH_GROUND = 4;
constexpr int BATCH_BLOCK = 2;
constexpr int BATCH_WALL = 5;
constexpr uint32_t BATCH_BLOCKS = 1u << BATCH_BLOCK;
constexpr size_t BATCH_ROOM = 4;  // hits per cast, as a shell keeps

struct BatchCastCase {
  std::string name;
  glm::vec3 origin;
  float radius;
  glm::vec3 direction;
  float distance;
  uint32_t layerMask;
};

// Casts laid out in arrays, as a batch takes them, with room for their hits.
struct BatchCastArrays {
  explicit BatchCastArrays(const std::vector<BatchCastCase>& cases) {
    for (const BatchCastCase& c : cases) {
      origins.push_back(c.origin);
      radii.push_back(c.radius);
      directions.push_back(c.direction);
      distances.push_back(c.distance);
      layerMasks.push_back(c.layerMask);
    }
    hits.resize(cases.size() * BATCH_ROOM);
    counts.resize(cases.size(), -1);
  }

  QueryStamp Cast(QueryTriggerInteraction triggers) {
    return Physics::SphereCasts(
        {origins, radii, directions, distances, layerMasks, triggers, hits, BATCH_ROOM, counts});
  }
  std::span<const RaycastHit> HitsOf(size_t i) const {
    return std::span<const RaycastHit>(hits).subspan(i * BATCH_ROOM, BATCH_ROOM);
  }

  std::vector<glm::vec3> origins;
  std::vector<float> radii;
  std::vector<glm::vec3> directions;
  std::vector<float> distances;
  std::vector<uint32_t> layerMasks;
  std::vector<RaycastHit> hits;
  std::vector<int> counts;
};

bool SameBitsInBatch(float a, float b) {
  return std::memcmp(&a, &b, sizeof(float)) == 0;
}
bool SameBitsInBatch(const glm::vec3& a, const glm::vec3& b) {
  return SameBitsInBatch(a.x, b.x) && SameBitsInBatch(a.y, b.y) && SameBitsInBatch(a.z, b.z);
}

// Cast `i` of the batch against a SphereCast made now with its arguments.
void ExpectBatchCastAsAlone(const BatchCastArrays& batch, const BatchCastCase& c, size_t i,
                            QueryTriggerInteraction triggers) {
  std::array<RaycastHit, BATCH_ROOM> alone;
  const int count = Physics::SphereCast(c.origin, c.radius, c.direction, c.distance, c.layerMask,
                                        alone, triggers);
  ASSERT_EQ(batch.counts[i], count) << c.name;
  const std::span<const RaycastHit> found = batch.HitsOf(i);
  for (size_t h = 0; h < static_cast<size_t>(count); ++h) {
    EXPECT_EQ(found[h].collider, alone[h].collider) << c.name << " hit " << h;
    EXPECT_EQ(found[h].gameObject, alone[h].gameObject) << c.name << " hit " << h;
    EXPECT_TRUE(SameBitsInBatch(found[h].distance, alone[h].distance)) << c.name << " hit " << h;
    EXPECT_TRUE(SameBitsInBatch(found[h].point, alone[h].point)) << c.name << " hit " << h;
    EXPECT_TRUE(SameBitsInBatch(found[h].normal, alone[h].normal)) << c.name << " hit " << h;
  }
}

// A field in rows four units deep, the grid's: a ground slab and two side walls under every
// cast, blocks on the rows' borders and inside them, a trigger, a block high above, a circle, a
// turned box, two blocks a cast meets at one distance, and a file of blocks longer than a cast's
// room.
class SphereCastsTest : public ::testing::Test {
 protected:
  SphereCastsTest() {
    AddBox("Ground", {0.0f, -0.5f, 40.0f}, {40.0f, 1.0f, 200.0f}, BATCH_GROUND);
    AddBox("LeftWall", {-12.0f, 1.0f, 40.0f}, {1.0f, 2.0f, 200.0f}, BATCH_WALL);
    AddBox("RightWall", {12.0f, 1.0f, 40.0f}, {1.0f, 2.0f, 200.0f}, BATCH_WALL);
    onBorder = AddBox("OnBorder", {0.0f, 0.5f, 8.0f}, {1.0f, 1.0f, 1.0f}, BATCH_BLOCK);
    AddBox("Inside", {3.0f, 0.5f, 5.5f}, {1.0f, 1.0f, 1.0f}, BATCH_BLOCK);
    AddBox("Trigger", {-3.0f, 0.5f, 6.0f}, {1.0f, 1.0f, 0.5f}, BATCH_BLOCK)->SetIsTrigger(true);
    AddBox("High", {0.0f, 10.0f, 14.0f}, {1.0f, 1.0f, 1.0f}, BATCH_BLOCK);
    GameObject* round = world.CreateGameObject("Round");
    round->SetLayer(BATCH_BLOCK);
    round->transform().SetPosition({6.0f, 0.5f, 12.0f});
    round->AddComponent<SphereCollider>()->SetRadius(0.7f);
    AddBox("Turned", {-6.0f, 0.5f, 12.0f}, {1.0f, 1.0f, 2.0f}, BATCH_BLOCK)
        ->transform()
        .SetEulerAngles({0.0f, 30.0f, 0.0f});
    AddBox("TieLeft", {-1.0f, 0.5f, 20.0f}, {1.0f, 1.0f, 1.0f}, BATCH_BLOCK);
    AddBox("TieRight", {1.0f, 0.5f, 20.0f}, {1.0f, 1.0f, 1.0f}, BATCH_BLOCK);
    for (int i = 0; i < 6; ++i) {
      AddBox("File", {9.0f, 0.5f, 2.0f + 1.5f * static_cast<float>(i)}, {1.0f, 1.0f, 1.0f},
             BATCH_BLOCK);
    }
  }

  BoxCollider* AddBox(const char* name, glm::vec3 position, glm::vec3 size, int layer) {
    GameObject* object = world.CreateGameObject(name);
    object->SetLayer(layer);
    object->transform().SetPosition(position);
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }

  static std::vector<BatchCastCase> Cases() {
    const glm::vec3 up(0.0f, 0.0f, 1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    return {
        {"up a column across row borders", {0.0f, 0.5f, 0.0f}, 0.25f, up, 20.0f, BATCH_BLOCKS},
        {"a shell's step ending on a row border", {0.0f, 0.5f, 5.0f}, 0.5f, up, 2.0f, BATCH_BLOCKS},
        {"starting on a row border", {0.0f, 0.5f, 4.0f}, 0.5f, up, 1.6f, BATCH_BLOCKS},
        {"starting inside a block", {0.2f, 0.5f, 8.1f}, 0.5f, up, 1.6f, BATCH_BLOCKS},
        {"no distance, touching", {0.0f, 0.5f, 7.2f}, 0.5f, up, 0.0f, BATCH_BLOCKS},
        {"no distance, in the open", {0.0f, 0.5f, 2.0f}, 0.5f, up, 0.0f, BATCH_BLOCKS},
        {"another layer's blocks", {0.0f, 0.5f, 0.0f}, 0.25f, up, 20.0f, 1u << 7},
        {"through the trigger", {-3.0f, 0.5f, 0.0f}, 0.25f, up, 20.0f, BATCH_BLOCKS},
        {"high above the low blocks", {0.0f, 10.0f, 0.0f}, 0.25f, up, 20.0f, BATCH_BLOCKS},
        {"the ground and walls too",
         {-10.0f, 0.5f, 0.0f},
         1.6f,
         {-1.0f, 0.0f, 1.0f},
         5.0f,
         BATCH_BLOCKS | (1u << BATCH_GROUND) | (1u << BATCH_WALL)},
        {"into the side wall",
         {10.5f, 0.5f, 30.0f},
         0.5f,
         {1.0f, 0.0f, 0.2f},
         3.0f,
         1u << BATCH_WALL},
        {"two blocks at one distance", {0.0f, 0.5f, 17.0f}, 1.2f, up, 5.0f, BATCH_BLOCKS},
        {"more blocks than room", {9.0f, 0.5f, -2.0f}, 0.25f, up, 20.0f, BATCH_BLOCKS},
        {"onto a circle", {6.3f, 0.5f, 8.0f}, 0.5f, up, 10.0f, BATCH_BLOCKS},
        {"onto a turned box", {-6.5f, 0.5f, 8.0f}, 0.5f, {0.1f, 0.0f, 1.0f}, 10.0f, BATCH_BLOCKS},
        {"slanted upwards", {0.0f, 0.5f, 0.0f}, 0.25f, {0.0f, 3.0f, 4.0f}, 20.0f, BATCH_BLOCKS},
        {"straight up", {0.0f, 0.5f, 8.0f}, 0.25f, {0.0f, 1.0f, 0.0f}, 5.0f, BATCH_BLOCKS},
        {"no direction", {0.0f, 0.5f, 8.0f}, 0.25f, glm::vec3(0.0f), 5.0f, BATCH_BLOCKS},
        {"no radius", {0.0f, 0.5f, 0.0f}, 0.0f, up, 20.0f, BATCH_BLOCKS},
        {"a negative radius", {0.0f, 0.5f, 0.0f}, -1.0f, up, 20.0f, BATCH_BLOCKS},
        {"a negative distance", {0.0f, 0.5f, 7.2f}, 0.5f, up, -1.0f, BATCH_BLOCKS},
        {"an endless distance", {3.0f, 0.5f, -100.0f}, 0.5f, up, inf, BATCH_BLOCKS},
        {"an endless direction", {0.0f, 0.5f, 7.0f}, 0.5f, {inf, 0.0f, 1.0f}, 2.0f, BATCH_BLOCKS},
        {"an undefined direction", {0.0f, 0.5f, 7.0f}, 0.5f, {nan, 0.0f, 1.0f}, 2.0f, BATCH_BLOCKS},
        {"far out", {0.0f, 0.5f, 1e9f}, 0.5f, up, 2.0f, BATCH_BLOCKS},
    };
  }

  World world;
  BoxCollider* onBorder;
};

TEST_F(SphereCastsTest, EachCastFindsWhatItsSphereCastFinds) {
  const std::vector<BatchCastCase> cases = Cases();
  for (const QueryTriggerInteraction triggers :
       {QueryTriggerInteraction::Collide, QueryTriggerInteraction::Ignore}) {
    BatchCastArrays batch(cases);
    batch.Cast(triggers);
    for (size_t i = 0; i < cases.size(); ++i) ExpectBatchCastAsAlone(batch, cases[i], i, triggers);
  }
  // The table reaches what it names: a tie, a full room, the deep colliders, a start inside.
  BatchCastArrays batch(cases);
  batch.Cast(QueryTriggerInteraction::Collide);
  const auto countOf = [&](const std::string& name) {
    for (size_t i = 0; i < cases.size(); ++i) {
      if (cases[i].name == name) return batch.counts[i];
    }
    return -1;
  };
  EXPECT_EQ(countOf("two blocks at one distance"), 2);
  EXPECT_EQ(countOf("more blocks than room"), static_cast<int>(BATCH_ROOM));
  EXPECT_GE(countOf("the ground and walls too"), 2);
  EXPECT_EQ(countOf("starting inside a block"), 1);
  EXPECT_EQ(countOf("through the trigger"), 1);
}

TEST_F(SphereCastsTest, RandomCastsOverRandomRowsFindWhatTheirSphereCastsFind) {
  std::mt19937 random(2027);
  std::uniform_real_distribution<float> across(-11.0f, 11.0f);
  std::uniform_real_distribution<float> along(-4.0f, 40.0f);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_real_distribution<float> size(0.2f, 2.5f);
  for (int i = 0; i < 60; ++i) {
    AddBox("Random", {across(random), 0.5f, along(random)}, {size(random), 1.0f, size(random)},
           BATCH_BLOCK);
  }
  std::vector<BatchCastCase> cases;
  for (int i = 0; i < 400; ++i) {
    cases.push_back({"random " + std::to_string(i),
                     {across(random), unit(random), along(random)},
                     size(random) * 0.4f,
                     {unit(random), 0.0f, unit(random)},
                     size(random) * 2.0f,
                     i % 5 == 0 ? Physics::ALL_LAYERS : BATCH_BLOCKS});
  }
  BatchCastArrays batch(cases);
  batch.Cast(QueryTriggerInteraction::Collide);
  int hits = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    ExpectBatchCastAsAlone(batch, cases[i], i, QueryTriggerInteraction::Collide);
    hits += batch.counts[i];
  }
  EXPECT_GT(hits, 100);  // the casts really meet blocks
}

TEST_F(SphereCastsTest, AStampTellsWhichHitsStillStand) {
  const std::vector<BatchCastCase> cases = Cases();
  // Whether each cast of a batch made before `change` still stands after it, as StillFinds
  // says; where it says so, a SphereCast made now must agree to the bit.
  const auto standing = [&](auto change) {
    BatchCastArrays batch(cases);
    const QueryStamp stamp = batch.Cast(QueryTriggerInteraction::Collide);
    change();
    std::vector<bool> stands;
    for (size_t i = 0; i < cases.size(); ++i) {
      stands.push_back(Physics::StillFinds(stamp, batch.HitsOf(i), batch.counts[i]));
      if (stands.back())
        ExpectBatchCastAsAlone(batch, cases[i], i, QueryTriggerInteraction::Collide);
    }
    return stands;
  };
  const auto indexOf = [&](const std::string& name) {
    for (size_t i = 0; i < cases.size(); ++i) {
      if (cases[i].name == name) return i;
    }
    return cases.size();
  };

  // Nothing changed: all stand.
  for (const bool stands : standing([] {})) EXPECT_TRUE(stands);

  // A block taken out ends the casts that met it, and those whose order was Box2D's (a tie, a
  // full room); the others, and those that met nothing, stand.
  const std::vector<bool> afterRemoval = standing([&] { onBorder->SetEnabled(false); });
  EXPECT_FALSE(afterRemoval[indexOf("up a column across row borders")]);
  EXPECT_FALSE(afterRemoval[indexOf("starting inside a block")]);
  EXPECT_FALSE(afterRemoval[indexOf("two blocks at one distance")]);
  EXPECT_FALSE(afterRemoval[indexOf("more blocks than room")]);
  EXPECT_TRUE(afterRemoval[indexOf("onto a circle")]);
  EXPECT_TRUE(afterRemoval[indexOf("another layer's blocks")]);
  EXPECT_TRUE(afterRemoval[indexOf("no distance, in the open")]);
  onBorder->SetEnabled(true);

  // A moved block is not seen until a synchronisation, by the batch nor by a SphereCast; then
  // nothing stands.
  for (const bool stands : standing([&] { onBorder->transform().SetPosition({0, 0.5f, 9}); })) {
    EXPECT_TRUE(stands);
  }
  for (const bool stands : standing([&] {
         onBorder->transform().SetPosition({0, 0.5f, 8});
         Physics::SyncTransforms();
       })) {
    EXPECT_FALSE(stands);
  }
  // A collider that joins, or a physics step, ends them all too.
  for (const bool stands : standing([&] {
         AddBox("New", {0, 0.5f, 3}, glm::vec3(1.0f), BATCH_BLOCK);
       })) {
    EXPECT_FALSE(stands);
  }
  for (const bool stands : standing([&] { world.Step(0.02f); })) EXPECT_FALSE(stands);
}

TEST_F(SphereCastsTest, ABatchDoesNotAllocate) {
  const std::vector<BatchCastCase> cases = Cases();
  BatchCastArrays batch(cases);
  batch.Cast(QueryTriggerInteraction::Collide);  // the first query of a pass synchronises
  const uint64_t before = testing_support::allocationCount.load();
  for (int i = 0; i < 20; ++i) {
    const QueryStamp stamp = batch.Cast(QueryTriggerInteraction::Collide);
    EXPECT_TRUE(Physics::StillFinds(stamp, batch.HitsOf(0), batch.counts[0]));
  }
  EXPECT_EQ(testing_support::allocationCount.load() - before, 0u);
}

}  // namespace
}  // namespace engine
