// The grid of collider bounds answers "may something of these layers be here", and "which are
// here" (each one once), exactly as a look at every collider would, however colliders are placed,
// moved between rows, made deep, given new layers and removed.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderGrid.h"

namespace engine {
namespace {

constexpr size_t COLLIDERS = 40;

struct Filed {
  Collider* collider = nullptr;
  ColliderGrid::Filing filing;
  ColliderGrid::Box bounds;
  uint32_t layers = 0;
  bool placed = false;
};

ColliderGrid::Box RandomBox(std::mt19937& random, float farthest, float deepest) {
  std::uniform_real_distribution<float> at(-farthest, farthest);
  std::uniform_real_distribution<float> width(0.0f, 3.0f);
  std::uniform_real_distribution<float> depth(0.0f, deepest);
  const glm::vec2 min(at(random) * 0.01f, at(random));
  return {min, min + glm::vec2(width(random), depth(random))};
}

TEST(ColliderGridTest, AnswersAsALookAtEveryColliderWould) {
  World world;
  std::array<Filed, COLLIDERS> filed;
  for (Filed& entry : filed) {
    entry.collider = world.CreateGameObject("Block")->AddComponent<BoxCollider>();
  }
  ColliderGrid grid;
  std::mt19937 random(7);
  std::uniform_int_distribution<size_t> pick(0, COLLIDERS - 1);
  std::uniform_int_distribution<int> action(0, 10);
  std::uniform_int_distribution<int> layer(0, 3);  // few layers, so that masks both meet and miss
  // Spread over many wraps of the rows, with some colliders deeper than a row run.
  constexpr float FARTHEST = 3000.0f;
  for (int round = 0; round < 2000; ++round) {
    Filed& entry = filed[pick(random)];
    const int what = action(random);
    if (what == 0) {
      grid.Remove(*entry.collider, entry.filing);
      entry.placed = false;
    } else if (what < 3) {
      // A small move, usually within the same rows, sometimes onto another layer.
      if (!entry.placed) continue;
      entry.bounds.min.y += 0.5f;
      entry.bounds.max.y += 0.5f;
      if (what == 2) entry.layers = 1u << layer(random);
      grid.Place(*entry.collider, entry.filing, entry.bounds, entry.layers);
    } else if (what == 10) {
      // Another layer where it is (and nothing when it is not filed).
      entry.layers = 1u << layer(random);
      grid.SetLayers(*entry.collider, entry.filing, entry.layers);
      if (!entry.placed) entry.layers = 0;
    } else {
      entry.bounds = RandomBox(random, FARTHEST, what == 9 ? 80.0f : 6.0f);
      entry.layers = 1u << layer(random);
      grid.Place(*entry.collider, entry.filing, entry.bounds, entry.layers);
      entry.placed = true;
    }
    // Mostly close by some collider, where a stale or missing filing shows.
    ColliderGrid::Box query = RandomBox(random, FARTHEST, 10.0f);
    if (const Filed& near = filed[pick(random)]; near.placed && what != 0) {
      const float shift = std::uniform_real_distribution<float>(-2.0f, 2.0f)(random);
      query = {near.bounds.min + glm::vec2(0.0f, shift), near.bounds.min + glm::vec2(0.5f, shift)};
    }
    const Collider* refused = filed[pick(random)].collider;
    const uint32_t mask = (1u << layer(random)) | (round % 3 == 0 ? 1u << layer(random) : 0u);
    bool expected = false;
    for (const Filed& other : filed) {
      expected |= other.placed && (other.layers & mask) != 0 && other.collider != refused &&
                  other.bounds.Overlaps(query);
    }
    const bool found =
        grid.AnyOverlapping(query, mask, [&](const Collider& c) { return &c != refused; });
    ASSERT_EQ(found, expected) << "round " << round << " query z " << query.min.y << ".."
                               << query.max.y;

    std::vector<const Collider*> overlapping;
    for (const Filed& other : filed) {
      if (other.placed && other.bounds.Overlaps(query)) overlapping.push_back(other.collider);
    }
    std::vector<const Collider*> visited;
    ASSERT_TRUE(grid.VisitOverlapping(query, [&](const Collider& c) {
      visited.push_back(&c);
      return false;
    }));
    std::sort(overlapping.begin(), overlapping.end());
    std::sort(visited.begin(), visited.end());
    ASSERT_EQ(visited, overlapping) << "round " << round;
  }
}

TEST(ColliderGridTest, BoundsItCannotFileAreAlwaysLookedAt) {
  World world;
  Collider* far = world.CreateGameObject("Far")->AddComponent<BoxCollider>();
  ColliderGrid grid;
  ColliderGrid::Filing filing;
  const float huge = 1e30f;
  grid.Place(*far, filing, {{-1.0f, -huge}, {1.0f, huge}}, 1u);
  const auto accept = [](const Collider&) { return true; };
  EXPECT_TRUE(grid.AnyOverlapping({{0.0f, 5.0f}, {0.5f, 6.0f}}, 1u, accept));
  EXPECT_FALSE(grid.AnyOverlapping({{0.0f, 5.0f}, {0.5f, 6.0f}}, 2u, accept)) << "another layer";
  EXPECT_FALSE(grid.AnyOverlapping({{2.0f, 5.0f}, {3.0f, 6.0f}}, 1u, accept)) << "beside it";
  grid.Remove(*far, filing);
  EXPECT_FALSE(grid.AnyOverlapping({{0.0f, 5.0f}, {0.5f, 6.0f}}, 1u, accept));
  // A query too long to walk row by row is left to Box2D.
  EXPECT_TRUE(grid.AnyOverlapping({{0.0f, -huge}, {0.5f, huge}}, 1u, accept));
  EXPECT_FALSE(grid.VisitOverlapping({{0.0f, -huge}, {0.5f, huge}}, accept));
}

}  // namespace
}  // namespace engine
