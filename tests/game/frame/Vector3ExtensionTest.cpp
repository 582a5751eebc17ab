/*
 * Checks that Vector3Extension::Rotation turns a vector by degrees on the XZ plane and returns
 * zero height.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/frame/Vector3Extension.h"

namespace game {
namespace {

// Needed because sine and cosine of angles such as 90 degrees are not exact in float.
constexpr float ROUNDING = 1e-6f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, ROUNDING);
  // Compared exactly, because height is dropped rather than computed.
  EXPECT_EQ(actual.y, 0.0f);
  EXPECT_NEAR(actual.z, expected.z, ROUNDING);
}

TEST(Vector3ExtensionTest, TurnsFromXTowardsZAboutTheVerticalAxis) {
  ExpectNear(Vector3Extension::Rotation({1, 0, 0}, 90), {0, 0, 1});
  ExpectNear(Vector3Extension::Rotation({0, 0, 1}, 90), {-1, 0, 0});
  ExpectNear(Vector3Extension::Rotation({1, 0, 0}, -90), {0, 0, -1});
  ExpectNear(Vector3Extension::Rotation({1, 0, 0}, 180), {-1, 0, 0});
  ExpectNear(Vector3Extension::Rotation({2, 0, 0}, 45), {1.4142135f, 0, 1.4142135f});
  ExpectNear(Vector3Extension::Rotation({0, 0, 1}, 360), {0, 0, 1});
}

TEST(Vector3ExtensionTest, HeightIsDroppedAndLengthOnThePlaneKept) {
  const glm::vec3 still = Vector3Extension::Rotation({0, 5, 1}, 0);
  EXPECT_EQ(still, glm::vec3(0, 0, 1));  // exactly: cos 0 is 1 and sin 0 is 0
  const glm::vec3 turned = Vector3Extension::Rotation({3, -7, 4}, 37);
  EXPECT_EQ(turned.y, 0.0f);
  // 3 and 4 on the plane give length 5; the -7 must not count.
  EXPECT_NEAR(glm::length(turned), 5.0f, 1e-5f);
}

}  // namespace
}  // namespace game
