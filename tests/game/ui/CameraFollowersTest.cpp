#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/content/Fields.h"
#include "game/ui/CameraLockPosition.h"
#include "game/ui/CameraMoveTarget.h"

namespace game {
namespace {

void Load(engine::Component& component, const nlohmann::json& json) {
  const engine::FieldContext context("test", "Camera", "component", nullptr, nullptr);
  engine::FieldReader reader(json, context);
  component.LoadFields(reader);
  reader.CheckAllUsed();
}

TEST(CameraFollowersTest, TheCameraTrailsTheTargetUpTheFieldAtItsOffset) {
  engine::World world;
  engine::GameObject* tank = world.CreateGameObject("Tank");
  engine::GameObject* camera = world.CreateGameObject("Camera");
  camera->transform().SetPosition({5.0f, 0.0f, 0.0f});
  auto* follow = camera->AddComponent<CameraMoveTarget>();
  Load(*follow, {{"_offset", {1.0, 20.0, -8.0}}, {"_speed", 6.0}});
  follow->SetTarget(tank);

  // Only the target's z counts.
  tank->transform().SetPosition({-3.0f, 7.0f, 10.0f});
  world.Step(0.1f);
  // t = 6 x 0.1: the camera closes 60 % of the gap in one frame.
  EXPECT_NEAR(camera->transform().position().x, 5.0f + (1.0f - 5.0f) * 0.6f, 1e-4f);
  EXPECT_NEAR(camera->transform().position().y, 20.0f * 0.6f, 1e-4f);
  EXPECT_NEAR(camera->transform().position().z, 2.0f * 0.6f, 1e-4f);
  // A long frame is clamped to a full catch-up, never an overshoot.
  world.Step(0.3f);
  EXPECT_NEAR(camera->transform().position().z, 2.0f, 1e-4f);
  EXPECT_NEAR(camera->transform().position().y, 20.0f, 1e-4f);

  // A destroyed target leaves the camera where it is.
  world.Destroy(tank);
  world.Step(0.1f);
  world.Step(0.1f);
  EXPECT_NEAR(camera->transform().position().z, 2.0f, 1e-4f);
}

TEST(CameraFollowersTest, TheLockKeepsXWhateverMovesTheCamera) {
  engine::World world;
  engine::GameObject* camera = world.CreateGameObject("Camera");
  auto* lock = camera->AddComponent<CameraLockPosition>();
  Load(*lock, {{"_lockX", 1.5}});
  camera->transform().SetPosition({4.0f, 3.0f, 9.0f});
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(camera->transform().position(), glm::vec3(1.5f, 3.0f, 9.0f));
}

}  // namespace
}  // namespace game
