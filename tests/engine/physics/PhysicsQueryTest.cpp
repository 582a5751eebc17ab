// Queries against brute-force geometry over random scenes, plus the cases that need a name. The
// random draws sit in brace lists, which are read in order, so every compiler builds the same scenes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <optional>
#include <random>
#include <vector>

#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/AddBox.h"
#include "tests/support/CountingAllocator.h"

namespace engine {
namespace {

// The test's own description of a collider, from which the expected answers are computed.
struct Expected {
  Collider* collider = nullptr;
  bool circle = false;
  glm::vec3 center{0.0f};  // world
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec2 halfExtents{0.0f};  // box, ground plane, scaled
  float radius = 0.0f;
  float yMin = 0.0f;
  float yMax = 0.0f;
  int layer = 0;
  bool takesPart = true;  // enabled and active
  bool trigger = false;
};

// Ground-plane distance from a point to the collider's shape (0 inside).
float PlanarDistance(const Expected& e, glm::vec2 point) {
  const glm::vec3 local =
      glm::inverse(e.rotation) * (glm::vec3(point.x, e.center.y, point.y) - e.center);
  if (e.circle) return std::max(glm::length(glm::vec2(local.x, local.z)) - e.radius, 0.0f);
  const glm::vec2 outside =
      glm::max(glm::abs(glm::vec2(local.x, local.z)) - e.halfExtents, glm::vec2(0.0f));
  return glm::length(outside);
}

// A lower bound of the 3D distance to the prism that is 1-Lipschitz along any unit path and at
// most 0 exactly inside.
float PrismGap(const Expected& e, const glm::vec3& point) {
  return std::max({PlanarDistance(e, {point.x, point.z}), e.yMin - point.y, point.y - e.yMax});
}

// Where a 1-Lipschitz function along [0, length] first reaches 0, by sphere tracing: a step
// the size of the gap can never pass the first touch. "Unsure" when the path grazes the shape
// so closely that the tracing does not settle.
struct FirstTouch {
  bool unsure = false;
  std::optional<float> at;
};

template <class Gap>
FirstTouch FindFirstTouch(Gap gap, float length) {
  constexpr float TOUCH = 1e-6f;
  float t = 0.0f;
  for (int step = 0; step < 20000; ++step) {
    const float value = gap(t);
    if (value <= TOUCH) return {false, t};
    t += value;
    if (t > length) return {false, std::nullopt};
  }
  return {true, std::nullopt};
}

class PhysicsQueryTest : public ::testing::Test {
 protected:
  // A random scene: boxes turned about the vertical, circles, scaled objects, colliders on a
  // turned body's child, four layers, triggers, a disabled collider and an inactive object.
  void BuildRandomScene(World& target, std::mt19937& random) {
    std::uniform_real_distribution<float> place(-10.0f, 10.0f);
    std::uniform_real_distribution<float> size(0.2f, 3.0f);
    std::uniform_real_distribution<float> height(-2.0f, 2.0f);
    std::uniform_real_distribution<float> turn(0.0f, 360.0f);
    std::uniform_real_distribution<float> scale(0.5f, 2.0f);
    std::uniform_int_distribution<int> layer(0, 3);
    std::uniform_int_distribution<int> kind(0, 9);

    GameObject* body = target.CreateGameObject("Body");
    body->transform().SetPosition({place(random), 0.0f, place(random)});
    body->transform().SetEulerAngles({0.0f, turn(random), 0.0f});
    body->AddComponent<Rigidbody>()->SetIsKinematic(true);

    for (int i = 0; i < 40; ++i) {
      const int k = kind(random);
      GameObject* object = target.CreateGameObject("C", k == 9 ? &body->transform() : nullptr);
      object->SetLayer(layer(random));
      Transform& t = object->transform();
      if (k == 9) {
        t.SetLocalPosition({place(random) * 0.2f, 0.0f, place(random) * 0.2f});
      } else {
        t.SetPosition({place(random), height(random), place(random)});
      }
      t.SetLocalRotation(EulerDegrees({0.0f, turn(random), 0.0f}));
      t.SetLocalScale({scale(random), scale(random), scale(random)});
      const glm::vec3 center{size(random) - 1.5f, size(random) - 1.5f, size(random) - 1.5f};
      Expected e;
      e.layer = object->layer();
      const glm::vec3 lossy = t.lossyScale();
      float halfHeight;
      if (k < 5) {
        auto* box = object->AddComponent<BoxCollider>();
        const glm::vec3 boxSize{size(random), size(random), size(random)};
        box->SetSize(boxSize);
        box->SetCenter(center);
        e.collider = box;
        e.halfExtents = glm::vec2(boxSize.x * lossy.x, boxSize.z * lossy.z) * 0.5f;
        halfHeight = boxSize.y * 0.5f * lossy.y;
      } else {
        auto* sphere = object->AddComponent<SphereCollider>();
        const float radius = size(random) * 0.5f;
        sphere->SetRadius(radius);
        sphere->SetCenter(center);
        e.collider = sphere;
        e.circle = true;
        e.radius = radius * std::max(lossy.x, lossy.z);
        halfHeight = radius * lossy.y;
      }
      e.center = t.TransformPoint(center);
      e.rotation = t.rotation();
      e.yMin = e.center.y - halfHeight;
      e.yMax = e.center.y + halfHeight;
      if (k == 3) {
        e.collider->SetIsTrigger(true);
        e.trigger = true;
      }
      expected.push_back(e);
    }
    expected[0].collider->SetEnabled(false);
    expected[0].takesPart = false;
    expected[1].collider->gameObject().SetActive(false);
    expected[1].takesPart = false;
  }

  bool Eligible(const Expected& e, uint32_t mask, float low, float high) const {
    return e.takesPart && ((mask >> e.layer) & 1u) != 0 && e.yMin <= high && low <= e.yMax;
  }

  const Expected* Find(const Collider* collider) const {
    for (const Expected& e : expected) {
      if (e.collider == collider) return &e;
    }
    return nullptr;
  }

  World world;
  std::vector<Expected> expected;
};

TEST_F(PhysicsQueryTest, SphereCastAgreesWithBruteForce) {
  std::mt19937 random(20240601);
  std::uniform_real_distribution<float> place(-12.0f, 12.0f);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_real_distribution<float> radius(0.0f, 1.5f);
  std::uniform_real_distribution<float> length(0.0f, 20.0f);
  std::uniform_int_distribution<uint32_t> mask(1, 15);
  int hitsSeen = 0;
  for (int scene = 0; scene < 8; ++scene) {
    World sceneWorld;  // current while it lives
    expected.clear();
    BuildRandomScene(sceneWorld, random);
    for (int query = 0; query < 60; ++query) {
      const glm::vec3 origin{place(random), unit(random) * 2.0f, place(random)};
      glm::vec2 planar{unit(random), unit(random)};
      if (glm::length(planar) < 1e-3f) planar = {1.0f, 0.0f};
      planar = glm::normalize(planar);
      const glm::vec3 direction(planar.x, 0.0f, planar.y);
      const float r = radius(random);
      const float distance = length(random);
      const uint32_t layers = mask(random);

      std::array<RaycastHit, 64> hits;
      const int count = Physics::SphereCast(origin, r, direction, distance, layers, hits);

      std::vector<std::pair<const Expected*, float>> wanted;
      std::vector<const Expected*> unsure;
      for (const Expected& e : expected) {
        if (!Eligible(e, layers, origin.y - r, origin.y + r)) continue;
        const FirstTouch touch = FindFirstTouch(
            [&](float t) {
              const glm::vec3 at = origin + direction * t;
              return PlanarDistance(e, {at.x, at.z}) - r;
            },
            distance);
        if (touch.unsure) unsure.push_back(&e);
        if (touch.at) wanted.emplace_back(&e, *touch.at);
      }
      for (const auto& [e, at] : wanted) {
        const Collider* collider = e->collider;  // a lambda may not name a binding (Clang 14)
        const auto found =
            std::find_if(hits.begin(), hits.begin() + count,
                         [&](const RaycastHit& hit) { return hit.collider == collider; });
        ASSERT_NE(found, hits.begin() + count) << "scene " << scene << " query " << query;
        EXPECT_NEAR(found->distance, at, 2e-3f);
      }
      for (int i = 0; i < count; ++i) {
        const RaycastHit& hit = hits[static_cast<size_t>(i)];
        const Expected* e = Find(hit.collider);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(hit.gameObject, &hit.collider->gameObject());
        const bool isWanted =
            std::any_of(wanted.begin(), wanted.end(), [&](const auto& w) { return w.first == e; });
        EXPECT_TRUE(isWanted || std::count(unsure.begin(), unsure.end(), e) > 0)
            << "scene " << scene << " query " << query << ": unexpected hit";
        if (i > 0) {
          EXPECT_LE(hits[static_cast<size_t>(i) - 1].distance, hit.distance);
        }
        if (hit.distance > 0.0f) {
          // On the collider's surface, a radius away from the sphere's centre, facing it.
          const glm::vec3 center = origin + direction * hit.distance;
          EXPECT_NEAR(PlanarDistance(*e, {hit.point.x, hit.point.z}), 0.0f, 1e-3f);
          const glm::vec2 offset(center.x - hit.point.x, center.z - hit.point.z);
          EXPECT_NEAR(glm::length(offset), r, 2e-3f);
          if (r > 0.05f) {
            EXPECT_NEAR(glm::distance(glm::vec2(hit.normal.x, hit.normal.z), offset / r), 0.0f,
                        0.02f);
          }
          EXPECT_GE(hit.point.y, e->yMin);
          EXPECT_LE(hit.point.y, e->yMax);
        } else {
          EXPECT_EQ(hit.point, glm::vec3(0.0f));
          EXPECT_NEAR(glm::distance(hit.normal, -direction), 0.0f, 1e-6f);
        }
        EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-4f);
        EXPECT_EQ(hit.normal.y, 0.0f);
      }
      hitsSeen += count;

      // A smaller buffer keeps the nearest ones, in order.
      std::array<RaycastHit, 2> nearest;
      const int kept = Physics::SphereCast(origin, r, direction, distance, layers, nearest);
      ASSERT_EQ(kept, std::min(count, 2));
      for (int i = 0; i < kept; ++i) {
        EXPECT_EQ(nearest[static_cast<size_t>(i)].distance, hits[static_cast<size_t>(i)].distance);
      }
    }
  }
  EXPECT_GT(hitsSeen, 200);  // the scenes really exercise the sweep
}

TEST_F(PhysicsQueryTest, OverlapSphereAgreesWithBruteForce) {
  std::mt19937 random(77);
  std::uniform_real_distribution<float> place(-12.0f, 12.0f);
  std::uniform_real_distribution<float> heightOf(-3.0f, 3.0f);
  std::uniform_real_distribution<float> radius(0.0f, 4.0f);
  std::uniform_int_distribution<uint32_t> mask(1, 15);
  BuildRandomScene(world, random);
  int found = 0;
  for (int query = 0; query < 400; ++query) {
    const glm::vec3 center{place(random), heightOf(random), place(random)};
    const float r = radius(random);
    const uint32_t layers = mask(random);
    std::array<Collider*, 64> out;
    const int count = Physics::OverlapSphere(center, r, layers, out);
    for (const Expected& e : expected) {
      if (!Eligible(e, layers, center.y - r, center.y + r)) {
        EXPECT_EQ(std::count(out.begin(), out.begin() + count, e.collider), 0);
        continue;
      }
      const float distance = PlanarDistance(e, {center.x, center.z});
      if (std::abs(distance - r) < 1e-4f) continue;
      EXPECT_EQ(std::count(out.begin(), out.begin() + count, e.collider), distance < r ? 1 : 0)
          << "query " << query;
    }
    found += count;

    std::array<Collider*, 3> few;
    EXPECT_EQ(Physics::OverlapSphere(center, r, layers, few), std::min(count, 3));
  }
  EXPECT_GT(found, 300);
}

TEST_F(PhysicsQueryTest, RaycastAgreesWithBruteForce) {
  std::mt19937 random(6);
  std::uniform_real_distribution<float> place(-12.0f, 12.0f);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_real_distribution<float> length(0.0f, 30.0f);
  BuildRandomScene(world, random);
  int hits = 0;
  for (int query = 0; query < 400; ++query) {
    const glm::vec3 origin{place(random), unit(random) * 6.0f, place(random)};
    glm::vec3 direction{unit(random), unit(random) * 0.5f, unit(random)};
    if (glm::length(direction) < 1e-3f) direction = {1.0f, 0.0f, 0.0f};
    direction = glm::normalize(direction);
    const float distance = length(random);
    RaycastHit hit;
    const bool struck = Physics::Raycast(origin, direction, distance, Physics::ALL_LAYERS, hit);

    std::optional<float> nearest;
    bool unsure = false;
    for (const Expected& e : expected) {
      if (!e.takesPart || PrismGap(e, origin) <= 0.0f) continue;  // starting inside is no hit
      const FirstTouch touch =
          FindFirstTouch([&](float t) { return PrismGap(e, origin + direction * t); }, distance);
      unsure = unsure || touch.unsure;
      if (touch.at && (!nearest || *touch.at < *nearest)) nearest = touch.at;
    }
    if (unsure) continue;
    ASSERT_EQ(struck, nearest.has_value()) << "query " << query;
    if (!struck) continue;
    ++hits;
    EXPECT_NEAR(hit.distance, *nearest, 2e-3f);
    EXPECT_NEAR(glm::distance(hit.point, origin + direction * hit.distance), 0.0f, 1e-4f);
    EXPECT_NEAR(PrismGap(*Find(hit.collider), hit.point), 0.0f, 1e-3f);
    EXPECT_LE(glm::dot(hit.normal, direction), 1e-4f);  // the surface faces the ray
  }
  EXPECT_GT(hits, 50);
}

// A small scene laid out by hand: a ground slab, a block, a block high above, a trigger.
class PhysicsQueryCaseTest : public ::testing::Test {
 protected:
  PhysicsQueryCaseTest() {
    ground = AddBox("Ground", {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f}, GROUND);
    block = AddBox("Block", {0.0f, 0.5f, 5.0f}, {2.0f, 1.0f, 2.0f}, BLOCK);
    high = AddBox("High", {0.0f, 10.0f, 10.0f}, {2.0f, 2.0f, 2.0f}, BLOCK);
    trigger = AddBox("Trigger", {0.0f, 0.5f, 2.0f}, {2.0f, 1.0f, 0.5f}, BLOCK);
    trigger->SetIsTrigger(true);
  }

  BoxCollider* AddBox(const char* name, glm::vec3 position, glm::vec3 size, int layer) {
    return engine::AddBox(world, name, position, size, layer);
  }

  static constexpr int GROUND = 4;
  static constexpr int BLOCK = 2;
  World world;
  BoxCollider* ground;
  BoxCollider* block;
  BoxCollider* high;
  BoxCollider* trigger;
};

TEST_F(PhysicsQueryCaseTest, SphereCastSeesHeightsTriggersAndOverlapAtTheStart) {
  std::array<RaycastHit, 4> hits;
  const uint32_t blocks = 1u << BLOCK;
  // Along the ground at block height: the trigger, then the block; the high block is above it.
  ASSERT_EQ(Physics::SphereCast({0, 0.5f, 0}, 0.25f, {0, 0, 1}, 20.0f, blocks, hits), 2);
  EXPECT_EQ(hits[0].collider, trigger);
  EXPECT_NEAR(hits[0].distance, 1.5f, 1e-5f);
  EXPECT_EQ(hits[1].collider, block);
  EXPECT_NEAR(hits[1].distance, 3.75f, 1e-5f);
  EXPECT_NEAR(glm::distance(hits[1].point, glm::vec3(0, 0.5f, 4)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(hits[1].normal, glm::vec3(0, 0, -1)), 0.0f, 1e-5f);

  // A shell that passes through triggers meets the block first.
  ASSERT_EQ(Physics::SphereCast({0, 0.5f, 0}, 0.25f, {0, 0, 1}, 20.0f, blocks, hits,
                                QueryTriggerInteraction::Ignore),
            1);
  EXPECT_EQ(hits[0].collider, block);

  // At the high block's height it is hit, and the low ones are not.
  ASSERT_EQ(Physics::SphereCast({0, 10, 0}, 0.25f, {0, 0, 1}, 20.0f, blocks, hits), 1);
  EXPECT_EQ(hits[0].collider, high);

  // Starting inside the block: distance 0, no point, the normal against the direction.
  ASSERT_EQ(Physics::SphereCast({0.5f, 0.5f, 5}, 0.1f, {1, 0, 0}, 1.0f, blocks, hits), 1);
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[0].point, glm::vec3(0.0f));
  EXPECT_EQ(hits[0].normal, glm::vec3(-1, 0, 0));

  // Only the ground-plane part of a direction moves the sphere; distance is along the direction.
  ASSERT_EQ(Physics::SphereCast({0, 0.5f, 0}, 0.25f, glm::vec3(0, 3, 4), 20.0f, blocks, hits,
                                QueryTriggerInteraction::Ignore),
            1);
  EXPECT_NEAR(hits[0].distance, 3.75f / 0.8f, 1e-5f);

  EXPECT_EQ(Physics::SphereCast({0, 0.5f, 0}, 0.25f, {0, 0, 1}, 3.0f, blocks, hits,
                                QueryTriggerInteraction::Ignore),
            0);
}

TEST_F(PhysicsQueryCaseTest, RaycastEntersThroughTopAndSidesButNotFromInside) {
  RaycastHit hit;
  const uint32_t all = Physics::ALL_LAYERS;
  // Straight down onto the block's top.
  ASSERT_TRUE(Physics::Raycast({0, 20, 5}, {0, -1, 0}, 100.0f, all, hit));
  EXPECT_EQ(hit.collider, block);
  EXPECT_NEAR(hit.distance, 19.0f, 1e-5f);
  EXPECT_EQ(hit.normal, glm::vec3(0, 1, 0));
  // Down a slant onto the ground, as a camera's screen ray does.
  const glm::vec3 slant = glm::normalize(glm::vec3(0, -2, -1));
  ASSERT_TRUE(Physics::Raycast({0, 20, 0}, slant, 1000.0f, 1u << GROUND, hit));
  EXPECT_EQ(hit.collider, ground);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
  EXPECT_NEAR(hit.point.z, -10.0f, 1e-4f);
  // Level into the block's side.
  ASSERT_TRUE(Physics::Raycast({-5, 0.5f, 5}, {1, 0, 0}, 100.0f, 1u << BLOCK, hit,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, block);
  EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
  EXPECT_EQ(hit.normal, glm::vec3(-1, 0, 0));
  // From inside the block, the block is not hit; the ground below is.
  ASSERT_TRUE(Physics::Raycast({0, 0.5f, 5}, {0, -1, 0}, 10.0f, all, hit));
  EXPECT_EQ(hit.collider, ground);
  EXPECT_NEAR(hit.distance, 0.5f, 1e-5f);
  // Too short, or masked out.
  EXPECT_FALSE(Physics::Raycast({0, 20, 5}, {0, -1, 0}, 18.0f, all, hit));
  EXPECT_FALSE(Physics::Raycast({0, 20, 5}, {0, -1, 0}, 100.0f, 1u << 7, hit));
  EXPECT_FALSE(Physics::Raycast({0, 20, 5}, {0, 0, 0}, 100.0f, all, hit));
}

TEST_F(PhysicsQueryCaseTest, QueriesFollowChangesAndTransforms) {
  std::array<Collider*, 4> out;
  const uint32_t blocks = 1u << BLOCK;
  EXPECT_EQ(Physics::OverlapSphere({0, 0.5f, 5}, 0.5f, blocks, out), 1);
  // A changed size is seen at once.
  block->SetSize({0.2f, 1.0f, 0.2f});
  EXPECT_EQ(Physics::OverlapSphere({0.8f, 0.5f, 5}, 0.5f, blocks, out), 0);
  block->SetSize({2.0f, 1.0f, 2.0f});
  // A moved transform is seen after a synchronisation (and after the next physics step).
  block->transform().SetPosition({30, 0.5f, 5});
  Physics::SyncTransforms();
  EXPECT_EQ(Physics::OverlapSphere({0, 0.5f, 5}, 0.5f, blocks, out), 0);
  EXPECT_EQ(Physics::OverlapSphere({30, 0.5f, 5}, 0.5f, blocks, out), 1);
  block->transform().SetPosition({0, 0.5f, 5});
  world.Step(0.02f);
  EXPECT_EQ(Physics::OverlapSphere({0, 0.5f, 5}, 0.5f, blocks, out), 1);
  // Disabled colliders and inactive objects are not hit, and come back when restored.
  block->SetEnabled(false);
  EXPECT_EQ(Physics::OverlapSphere({0, 0.5f, 5}, 0.5f, blocks, out), 0);
  block->SetEnabled(true);
  block->gameObject().SetActive(false);
  EXPECT_EQ(Physics::OverlapSphere({0, 0.5f, 5}, 0.5f, blocks, out), 0);
  block->gameObject().SetActive(true);
  EXPECT_EQ(Physics::OverlapSphere({0, 0.5f, 5}, 0.5f, blocks, out), 1);
  // A layer outside the masks' range matches no mask.
  block->gameObject().SetLayer(-1);
  EXPECT_EQ(Physics::OverlapSphere({0, 0.6f, 5}, 0.5f, Physics::ALL_LAYERS, out), 0);
}

TEST_F(PhysicsQueryCaseTest, QueriesDoNotAllocate) {
  std::array<RaycastHit, 4> hits;
  std::array<Collider*, 10> out;
  RaycastHit hit;
  // The first query of a pass synchronises; that may build Box2D's bodies.
  Physics::SphereCast({0, 0.5f, 0}, 0.25f, {0, 0, 1}, 20.0f, Physics::ALL_LAYERS, hits);
  const uint64_t before = testing_support::allocationCount.load();
  int total = 0;
  for (int i = 0; i < 100; ++i) {
    total += Physics::SphereCast({0, 0.5f, 0}, 0.25f, {0, 0, 1}, 20.0f, Physics::ALL_LAYERS, hits);
    total += Physics::OverlapSphere({0, 0.5f, 5}, 3.0f, Physics::ALL_LAYERS, out);
    total += Physics::Raycast({0, 20, 5}, {0, -1, 0}, 100.0f, Physics::ALL_LAYERS, hit) ? 1 : 0;
  }
  EXPECT_EQ(testing_support::allocationCount.load() - before, 0u);
  EXPECT_GT(total, 0);
}

}  // namespace
}  // namespace engine
