#include "engine/render/ParticleBurst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>
#include <numbers>

#include "engine/World.h"
#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "tests/support/AllocationCounter.h"

namespace engine {
namespace {

// A burst of 5 pieces living a second, its fields read as a scene's would be.
ParticleBurst* MakeBurst(World& world, const nlohmann::json& fields) {
  GameObject* object = world.CreateGameObject("Burst");
  // Stays inactive until the fields are loaded, so that activation finds the content's values and
  // not the defaults.
  object->SetActive(false);
  auto* burst = object->AddComponent<ParticleBurst>();
  const FieldContext context("test.json", "Burst", "ParticleBurst", nullptr, nullptr);
  FieldReader reader(fields, context);
  burst->LoadFields(reader);
  object->SetActive(true);
  return burst;
}

TEST(ParticleBurstTest, PlaysFlyingTogetherWithinItsRoomAllocateNothingAndMoreStillPlay) {
  World world;
  ParticleBurst* burst = MakeBurst(world, {{"_count", 5}, {"_lifetime", 1.0}, {"_playsAtOnce", 3}});
  uint64_t allocations = 0;
  for (int i = 0; i < 3; ++i) {
    const uint64_t before = testing_support::allocationCount.load();
    burst->Play();
    allocations += testing_support::allocationCount.load() - before;
    // Kept out of the measured stretch. Three steps come to 0.05 s, well within the 1 s lifetime,
    // so the earlier throws are still flying.
    world.Step(1.0f / 60.0f);  // each play a throw of its own
  }
  EXPECT_EQ(allocations, 0u);
  ASSERT_EQ(burst->throws().size(), 3u);
  // 3 plays of 5 pieces each; the fourth play below makes it 20.
  EXPECT_EQ(burst->throws().back().end - burst->throws().front().begin, 15u);

  burst->Play();
  EXPECT_EQ(burst->throws().size(), 4u) << "past its room it grows";
  EXPECT_EQ(burst->throws().back().end - burst->throws().front().begin, 20u);
}

// A burst flies out all round, each piece at between half and all of the speed, and leans up as
// far as `_upward` asks.
TEST(ParticleBurstTest, PiecesFlyOutAllRoundAtTheirSpeedsAndLeanUpAsAsked) {
  struct Case {
    float upward;
    float lowestMeanRise;  // of the mean upward share of the pieces' directions
    float highestMeanRise;
  };
  for (const Case& test : {Case{0.0f, -0.1f, 0.1f}, Case{0.8f, 0.4f, 0.8f}}) {
    World world;
    ParticleBurst* burst = MakeBurst(
        world, {{"_count", 800}, {"_speed", 6.0}, {"_upward", test.upward}, {"_lifetime", 1.0}});
    burst->Play();
    const ParticleBurst::Pieces& pieces = burst->pieces();
    std::array<int, 8> octants{};  // of the turn about the vertical
    float rise = 0.0f;
    for (size_t i = 0; i < 800; ++i) {
      const glm::vec3 velocity(pieces.vx[i], pieces.vy[i], pieces.vz[i]);
      const float speed = glm::length(velocity);
      ASSERT_GE(speed, 3.0f - 1e-3f) << i;
      ASSERT_LE(speed, 6.0f + 1e-3f) << i;
      rise += velocity.y / speed / 800.0f;
      const float turn = std::atan2(velocity.z, velocity.x) + std::numbers::pi_v<float>;
      ++octants[std::min<size_t>(7, static_cast<size_t>(turn / (std::numbers::pi_v<float> / 4)))];
    }
    EXPECT_GT(rise, test.lowestMeanRise) << test.upward;
    EXPECT_LT(rise, test.highestMeanRise) << test.upward;
    for (size_t octant = 0; octant < octants.size(); ++octant) {
      // 100 each on average.
      EXPECT_GT(octants[octant], 60) << "octant " << octant << ", upward " << test.upward;
    }
  }
}

TEST(ParticleBurstTest, RoomForLessThanOnePlayIsAContentFault) {
  World world;
  for (const int plays : {0, -2}) {
    try {
      MakeBurst(world, {{"_playsAtOnce", plays}});
      ADD_FAILURE() << plays << " accepted";
    } catch (const ContentError& error) {
      EXPECT_NE(std::string(error.what()).find("_playsAtOnce"), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace engine
