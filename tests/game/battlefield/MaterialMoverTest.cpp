/*
 * Checks that a ground texture scrolls with the distance a tank has driven. The fixture builds a
 * world with a PlayerControl, two renderers on one material and a MaterialMover that refers to the
 * tank and the ground by name. Tests change the game status or pause, step frames and compare the
 * offset of the material the ground draws with to the tank's own distance.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/battlefield/MaterialMover.h"
#include "game/combat/PlayerControl.h"
#include "game/frame/ProjectContext.h"
#include "tests/game/combat/ComponentFields.h"
#include "tests/support/TestSupport.h"

namespace game {
namespace {

constexpr float MOVER_FRAME = 1.0f / 60.0f;
const glm::vec2 MOVER_BASE_OFFSET{0.25f, 0.5f};
// Texture offset per unit driven: a distance of 6 gives y = 0.5 + 6 × 0.2 = 1.7, while x stays at
// the base 0.25.
constexpr float MOVER_MULTIPLIER = 0.2f;

// A tank that drives up the field in play, and a ground whose material another renderer
// shares.
class MaterialMoverTest : public ::testing::Test {
 protected:
  MaterialMoverTest() {
    ProjectContext::Instance();
    tank =
        testing_support::AddWithFields<PlayerControl>(world, "Tank", {{"_forwordSpeedMove", 6.0}});
    auto shared = std::make_shared<engine::Material>();
    ground = world.CreateGameObject("Ground")->AddComponent<engine::MeshRenderer>();
    ground->SetSharedMaterial(shared);
    neighbour = world.CreateGameObject("Neighbour")->AddComponent<engine::MeshRenderer>();
    // Both renderers start on the same material, so a scroll written into the shared one would
    // show up on the neighbour too.
    neighbour->SetSharedMaterial(shared);
    testing_support::AddWithFields<MaterialMover>(
        world, "Mover",
        {{"_player", "Tank"},
         {"_moveMaterial", "Ground"},
         {"_offsetMatrial", {MOVER_BASE_OFFSET.x, MOVER_BASE_OFFSET.y}},
         {"_multiplierMaterial", MOVER_MULTIPLIER}});
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(MOVER_FRAME);
  }
  glm::vec2 Offset() const { return ground->drawnMaterial().mainTextureOffset; }
  static GameStatus& Status() { return ProjectContext::GameStatus(); }

  // Declared before the world, so the folder is there first and is removed only after the world
  // has gone.
  testing_support::TempDataFolder data;
  engine::World world;
  PlayerControl* tank = nullptr;
  engine::MeshRenderer* ground = nullptr;
  engine::MeshRenderer* neighbour = nullptr;
};

TEST_F(MaterialMoverTest, InPlayTheOffsetAlongTheFieldGrowsWithTheDistanceDriven) {
  Frames(10);
  // Before the first run even the base offset is not applied; it arrives with the first frames of
  // play.
  EXPECT_EQ(Offset(), glm::vec2(0.0f)) << "the menu scrolls nothing";
  Status().SetStatus(GameStatus::Status::Play);
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    const float distance = tank->DistanceMove();
    ASSERT_GT(distance, 0.0f);
    EXPECT_EQ(Offset().x, MOVER_BASE_OFFSET.x);
    EXPECT_NEAR(Offset().y, MOVER_BASE_OFFSET.y + distance * MOVER_MULTIPLIER, 1e-5) << frame;
  }
  EXPECT_EQ(neighbour->drawnMaterial().mainTextureOffset, glm::vec2(0.0f))
      << "the ground scrolls a material of its own";
}

TEST_F(MaterialMoverTest, PausedOrBackInTheMenuTheGroundHoldsStill) {
  Status().SetStatus(GameStatus::Status::Play);
  Frames(60);
  const glm::vec2 driven = Offset();
  ProjectContext::PauseManager().SetPaused(true);
  Frames(60);
  EXPECT_EQ(Offset(), driven);
  ProjectContext::PauseManager().SetPaused(false);
  Status().SetStatus(GameStatus::Status::Menu);
  Frames(60);
  EXPECT_EQ(Offset(), driven);
  // The next run counts its distance from 0 again.
  Status().SetStatus(GameStatus::Status::Play);
  Frames(1);
  EXPECT_NEAR(Offset().y, MOVER_BASE_OFFSET.y + tank->DistanceMove() * MOVER_MULTIPLIER, 1e-5);
  // One frame of the new run covers less ground than the 60 driven before, so the offset drops
  // back.
  EXPECT_LT(Offset().y, driven.y);
}

}  // namespace
}  // namespace game
