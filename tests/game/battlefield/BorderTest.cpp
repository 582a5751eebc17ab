/*
 * Checks that a Border moves the centres of its four wall colliders when the play field announces
 * new corner points. The fixture builds a root with four child walls; a test adds the component
 * with chosen fields, raises GamePlace::OnPlaceChangeEvent and reads the centres back. Corners are
 * in world space and centres in the root's space, so the root stands at z 100 to make the
 * difference show.
 */
#include "game/battlefield/Border.h"

#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/battlefield/GamePlace.h"
#include "tests/game/combat/ComponentFields.h"

namespace game {
namespace {

class BorderTest : public ::testing::Test {
 protected:
  BorderTest() {
    root = world.CreateGameObject("Border");
    root->transform().SetPosition({0, 0, 100});
    for (const char* name : {"Top", "Down", "Left", "Right"}) {
      world.CreateGameObject(name, &root->transform())->AddComponent<engine::BoxCollider>();
    }
  }

  Border* AddBorder(bool movable) {
    // The component is added and filled while the root is inactive, so its wall paths and offsets
    // are in place before it becomes active.
    root->SetActive(false);
    auto* border = root->AddComponent<Border>();
    testing_support::ReadFields(*border, {{"isMovable", movable},
                                          {"_top", "Border/Top"},
                                          {"_down", "Border/Down"},
                                          {"_left", "Border/Left"},
                                          {"_right", "Border/Right"},
                                          {"_offsetTop", {0, 1, 0.5}},
                                          {"_offsetDown", {0, 1, -0.5}},
                                          {"_offsetLeft", {-0.5, 1, 20}},
                                          {"_offsetRight", {0.5, 1, 20}}});
    root->SetActive(true);
    return border;
  }

  glm::vec3 Centre(const char* wall) const {
    return root->transform().Find(wall)->gameObject().GetComponent<engine::BoxCollider>()->center();
  }

  engine::World world;
  engine::GameObject* root = nullptr;
  // Bottom-left, top-left, bottom-right, top-right, as the play field measures them.
  const std::vector<glm::vec3> points{{-5, 0, 104}, {-7, 0, 140}, {5, 0, 104}, {7, 0, 140}};
};

TEST_F(BorderTest, WallsFollowTheCornersOfTheVisibleField) {
  AddBorder(true);
  GamePlace::OnPlaceChangeEvent.Raise(points);
  // Corner minus root plus offset: (-5, 0, 104) becomes (-5, 0, 4), and (-0.5, 1, 20) brings it to
  // (-5.5, 1, 24).
  EXPECT_EQ(Centre("Left"), glm::vec3(-5.5f, 1, 24));
  EXPECT_EQ(Centre("Right"), glm::vec3(5.5f, 1, 24));
  EXPECT_EQ(Centre("Down"), glm::vec3(5, 1, 3.5f));
  // The z comes from the upper corners, 140 - 100 + 0.5, but the x is that of the bottom-left
  // corner, -5, not the top-left's -7.
  EXPECT_EQ(Centre("Top"), glm::vec3(-5, 1, 40.5f));
}

TEST_F(BorderTest, FixedBorderStaysWhereContentPutIt) {
  AddBorder(false);
  GamePlace::OnPlaceChangeEvent.Raise(points);
  EXPECT_EQ(Centre("Left"), glm::vec3(0.0f));
}

}  // namespace
}  // namespace game
