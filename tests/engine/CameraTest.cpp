#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <random>
#include <vector>

#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/World.h"

namespace engine {
namespace {

// The game's kind of camera: high above the field, tilted to look down and up the field.
class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    Screen::SetSize(540, 960);
    GameObject* object = world.CreateGameObject("Camera");
    object->SetTag("MainCamera");
    object->transform().SetPosition({1.0f, 20.0f, -12.0f});
    object->transform().SetEulerAngles({55.0f, 0.0f, 0.0f});
    camera = object->AddComponent<Camera>();
    camera->SetOrthographicSize(9.0f);
  }
  World world;
  Camera* camera;
};

float DistanceToLine(const Ray& ray, const glm::vec3& point) {
  const glm::vec3 offset = point - ray.origin;
  return glm::length(offset - ray.direction * glm::dot(offset, ray.direction));
}

TEST_F(CameraTest, WorldToScreenAndBackMeetsThePoint) {
  std::mt19937 random(3);
  std::uniform_real_distribution<float> across(-8.0f, 8.0f);
  std::uniform_real_distribution<float> height(-1.0f, 4.0f);
  const glm::mat4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
  for (int i = 0; i < 200; ++i) {
    const glm::vec3 point(across(random), height(random), across(random) + 10.0f);
    const glm::vec3 screen = camera->WorldToScreenPoint(point);
    const Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
    EXPECT_NEAR(DistanceToLine(ray, point), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // z is the distance along the view, and the ray starts on the near plane.
    EXPECT_NEAR(glm::distance(ray.GetPoint(screen.z - camera->nearClipPlane()), point), 0.0f,
                1e-3f);
    // The matrices the renderer uses put the point on the same pixel.
    const glm::vec4 clip = viewProjection * glm::vec4(point, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    EXPECT_NEAR((ndc.x + 1.0f) * 0.5f * 540.0f, screen.x, 1e-2f);
    EXPECT_NEAR((ndc.y + 1.0f) * 0.5f * 960.0f, screen.y, 1e-2f);
    EXPECT_GT(clip.z / clip.w, -1.0f);  // between the clip planes
    EXPECT_LT(clip.z / clip.w, 1.0f);
    // The ground under the pixel of a point on the ground is that point.
    const glm::vec3 ground(point.x, 0.0f, point.z);
    const std::optional<glm::vec3> met =
        camera->ScreenPointToGround(glm::vec2(camera->WorldToScreenPoint(ground)));
    ASSERT_TRUE(met.has_value());
    EXPECT_NEAR(glm::distance(*met, ground), 0.0f, 1e-3f);
  }
}

TEST_F(CameraTest, ScreenEdgesSpanTheOrthographicSizeAndAspect) {
  EXPECT_FLOAT_EQ(Camera::aspect(), 540.0f / 960.0f);
  const Ray middle = camera->ScreenPointToRay({270.0f, 480.0f});
  const Transform& view = camera->transform();
  EXPECT_NEAR(glm::distance(middle.origin, view.position() + view.forward() * 0.3f), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(middle.direction, view.forward()), 0.0f, 1e-6f);
  const Ray bottom = camera->ScreenPointToRay({0.0f, 0.0f});
  const Ray top = camera->ScreenPointToRay({540.0f, 960.0f});
  const glm::vec3 span = top.origin - bottom.origin;
  EXPECT_NEAR(glm::dot(span, view.up()), 18.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(span, view.right()), 18.0f * 540.0f / 960.0f, 1e-4f);
  // Up the screen is up the field; right on the screen is +x.
  EXPECT_GT(camera->WorldToScreenPoint({1, 0, 20}).y, camera->WorldToScreenPoint({1, 0, 5}).y);
  EXPECT_GT(camera->WorldToScreenPoint({4, 0, 5}).x, camera->WorldToScreenPoint({1, 0, 5}).x);
}

// The projection is kept between calls: each thing it depends on, changed after a call, must
// show in the next, as the renderer's matrices (made afresh) show it.
TEST_F(CameraTest, ProjectionFollowsEveryChangeOfCameraAndScreen) {
  GameObject* rig = world.CreateGameObject("Rig");
  camera->transform().SetParent(&rig->transform());
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const std::vector<Change> changes = {
      {"camera moved", [&] { camera->transform().SetPosition({3.0f, 18.0f, -10.0f}); }},
      {"camera turned", [&] { camera->transform().SetEulerAngles({60.0f, 10.0f, 0.0f}); }},
      {"parent moved", [&] { rig->transform().SetPosition({0.0f, 0.0f, 7.0f}); }},
      {"parent turned", [&] { rig->transform().SetEulerAngles({0.0f, -15.0f, 0.0f}); }},
      {"zoomed", [&] { camera->SetOrthographicSize(6.5f); }},
      {"screen resized", [&] { Screen::SetSize(720, 1280); }},
  };
  const glm::vec3 point(2.0f, 0.5f, 14.0f);
  for (const Change& change : changes) {
    camera->WorldToScreenPoint(point);  // the projection is kept
    change.apply();
    const glm::vec4 clip = camera->ProjectionMatrix() * camera->ViewMatrix() * glm::vec4(point, 1);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec3 screen = camera->WorldToScreenPoint(point);
    EXPECT_NEAR((ndc.x + 1.0f) * 0.5f * static_cast<float>(Screen::width()), screen.x, 1e-2f)
        << change.what;
    EXPECT_NEAR((ndc.y + 1.0f) * 0.5f * static_cast<float>(Screen::height()), screen.y, 1e-2f)
        << change.what;
  }
}

TEST_F(CameraTest, GroundIsMissedWhenLookingAlongOrAwayFromIt) {
  camera->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
  EXPECT_FALSE(camera->ScreenPointToGround({270.0f, 480.0f}).has_value());
  camera->transform().SetEulerAngles({-30.0f, 0.0f, 0.0f});
  EXPECT_FALSE(camera->ScreenPointToGround({270.0f, 480.0f}).has_value());
  camera->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  const std::optional<glm::vec3> below = camera->ScreenPointToGround({270.0f, 480.0f}, 2.0f);
  ASSERT_TRUE(below.has_value());
  EXPECT_NEAR(glm::distance(*below, glm::vec3(1.0f, 2.0f, -12.0f)), 0.0f, 1e-4f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), camera);
  GameObject* other = world.CreateGameObject("Other");
  auto* untagged = other->AddComponent<Camera>();
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  other->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), untagged);
  camera->SetEnabled(true);
  EXPECT_EQ(Camera::main(), untagged);  // enabled first now
  other->SetActive(false);
  EXPECT_EQ(Camera::main(), camera);
  {
    World inner;  // another world's cameras are not this one's
    EXPECT_EQ(Camera::main(), nullptr);
  }
  EXPECT_EQ(Camera::main(), camera);
}

}  // namespace
}  // namespace engine
