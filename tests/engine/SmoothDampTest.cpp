#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/SmoothDamp.h"

namespace engine {
namespace {

constexpr float STEP = 1.0f / 60.0f;

TEST(SmoothDampTest, ClosesTheGapWithoutEverPassingTheTarget) {
  const glm::vec3 target(4.0f, 0.0f, -3.0f);
  glm::vec3 position(0.0f);
  glm::vec3 velocity(0.0f);
  float gap = glm::distance(position, target);
  for (int frame = 0; frame < 600; ++frame) {
    position = SmoothDamp(position, target, velocity, 0.3f, STEP);
    const float nextGap = glm::distance(position, target);
    ASSERT_LE(nextGap, gap) << "frame " << frame;
    // Still on the near side of the target, seen from the start.
    ASSERT_LE(glm::dot(target, position - target), 0.0f) << "frame " << frame;
    gap = nextGap;
  }
  EXPECT_LT(gap, 1e-3f);
}

TEST(SmoothDampTest, StepsThatWouldOvershootEndOnTheTargetAtRest) {
  struct Case {
    const char* name;
    glm::vec2 current, target, velocity;
    float smoothTime, deltaTime;
  };
  const Case cases[] = {
      {"fast along x", {0, 0}, {1, 0}, {500, 0}, 0.2f, STEP},
      {"fast on a diagonal, backwards", {2, 2}, {1, 1}, {-300, -300}, 0.2f, STEP},
      {"slow smoothing, one hard push", {0, 0}, {0, -2}, {0, -400}, 1.0f, STEP},
  };
  for (const Case& c : cases) {
    glm::vec2 velocity = c.velocity;
    const glm::vec2 result = SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.deltaTime);
    EXPECT_EQ(result, c.target) << c.name;
    EXPECT_EQ(velocity, glm::vec2(0.0f)) << c.name;
  }
}

TEST(SmoothDampTest, AFloatStopsOnItsTargetFromEitherSide) {
  for (const float start : {0.0f, 2.0f}) {
    float velocity = start < 1.0f ? 400.0f : -400.0f;  // hard towards the target at 1
    EXPECT_EQ(SmoothDamp(start, 1.0f, velocity, 0.5f, STEP), 1.0f) << "from " << start;
    EXPECT_EQ(velocity, 0.0f);
  }
  float value = 0.0f;
  float velocity = 0.0f;
  for (int frame = 0; frame < 120; ++frame) value = SmoothDamp(value, 1.0f, velocity, 0.3f, STEP);
  EXPECT_GT(value, 0.99f);
  EXPECT_LE(value, 1.0f);
}

TEST(SmoothDampTest, JudgesOvershootAlongTheApproachNotPerAxis) {
  // Moving fast across the line of approach, the result passes the target's y but not its
  // distance along x: it is kept, velocity and all.
  glm::vec2 velocity(0.0f, 40.0f);
  const glm::vec2 result = SmoothDamp(glm::vec2(0, 0), glm::vec2(1, 0), velocity, 0.5f, STEP);
  EXPECT_LT(result.x, 1.0f);
  EXPECT_GT(result.y, 0.0f);
  EXPECT_GT(velocity.y, 0.0f);
}

}  // namespace
}  // namespace engine
