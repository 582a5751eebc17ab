#include "game/battlefield/Border.h"

#include <gtest/gtest.h>

#include <array>
#include <glm/geometric.hpp>

#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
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

  engine::BoxCollider* Wall(const char* name) const {
    return root->transform().Find(name)->gameObject().GetComponent<engine::BoxCollider>();
  }
  glm::vec3 Centre(const char* wall) const { return Wall(wall)->center(); }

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

TEST_F(BorderTest, LongSideWallsMoveRarelyYetBoundTheTankAndStopShellsAtTheFieldsEdge) {
  // Shaped as the game's walls are: side walls far longer than the field, end walls far wider.
  for (const char* side : {"Left", "Right"}) Wall(side)->SetSize({1, 4, 80});
  for (const char* end : {"Top", "Down"}) Wall(end)->SetSize({60, 4, 1});
  AddBorder(true);
  engine::GameObject* tank = world.CreateGameObject("Tank");
  tank->AddComponent<engine::BoxCollider>();
  auto* body = tank->AddComponent<engine::Rigidbody>();
  constexpr float LENGTH = 30.0f;  // of the visible field, 10 wide
  constexpr float CLIMB = 200.0f;  // a tenth a frame, as the camera follows the tank
  int sideMoves = 0;
  glm::vec3 left = Centre("Left");
  for (float bottom = 104.0f; bottom < 104.0f + CLIMB; bottom += 0.1f) {
    const float top = bottom + LENGTH;
    GamePlace::OnPlaceChangeEvent.Raise(
        {{-5, 0, bottom}, {-5, 0, top}, {5, 0, bottom}, {5, 0, top}});
    if (Centre("Left") != left) ++sideMoves;
    left = Centre("Left");
    // The tank drives ahead with the field, steering hard into the left wall.
    const glm::vec3 at = tank->transform().position();
    tank->transform().SetPosition({at.x, 0, bottom + 5});
    body->SetVelocity({-10, 0, 0});
    world.Step(1.0f / 60.0f);
    ASSERT_GE(tank->transform().position().x, -4.5f - 0.05f) << "through the wall at " << bottom;

    // A shell from anywhere along the field stops at its edges, where the screen ends.
    struct Cast {
      glm::vec3 from;
      glm::vec3 direction;
      const char* wall;
      glm::vec3 face;  // the part of the hit point the wall's face fixes
    };
    for (const Cast& cast : {Cast{{0, 1, bottom + 0.6f}, {-1, 0, 0}, "Left", {-5, 0, 0}},
                             Cast{{0, 1, top - 0.6f}, {-1, 0, 0}, "Left", {-5, 0, 0}},
                             Cast{{0, 1, bottom + 0.6f}, {1, 0, 0}, "Right", {5, 0, 0}},
                             Cast{{0, 1, top - 0.6f}, {1, 0, 0}, "Right", {5, 0, 0}},
                             Cast{{0, 1, bottom + 15}, {0, 0, 1}, "Top", {0, 0, top}},
                             Cast{{0, 1, bottom + 15}, {0, 0, -1}, "Down", {0, 0, bottom}}}) {
      std::array<engine::RaycastHit, 1> hits;
      ASSERT_EQ(engine::Physics::SphereCast(cast.from, 0.35f, cast.direction, 40.0f,
                                            engine::Physics::ALL_LAYERS, hits),
                1)
          << cast.wall << " at " << bottom;
      ASSERT_EQ(hits[0].gameObject->name(), cast.wall) << bottom;
      const glm::vec3 along = glm::abs(cast.direction);
      ASSERT_NEAR(glm::dot(hits[0].point, along), glm::dot(cast.face, along), 1e-3f)
          << cast.wall << " at " << bottom;
    }
  }
  // Placed 20 ahead of the bottom (the fixture's offset), a side wall reaches 60 ahead; it need
  // move only once the top wall (1 deep) climbs past that, after 29 of climb.
  EXPECT_LE(sideMoves, static_cast<int>(CLIMB / (20.0f + 40.0f - LENGTH - 1.0f)) + 1);
}

}  // namespace
}  // namespace game
