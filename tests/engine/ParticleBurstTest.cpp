/*
 * Tests that a particle burst sets aside room for a number of overlapping plays, and that one play
 * more grows the room instead of being dropped. Each Play adds a throw, a begin and end range over
 * the pieces, and throws in flight lie one after another.
 */
#include "engine/render/ParticleBurst.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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
