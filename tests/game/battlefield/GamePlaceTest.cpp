/*
 * Loads the game scene's play field as a small scene of its own and checks how GamePlace zooms the
 * camera to a width in blocks and measures the borders on the ground. A test calls SetPlace, steps
 * the world until the zoom reports completion, and then compares the static GamePlace values with
 * the camera. That order matters, because borders and width are measured during a step and lag
 * behind a call made between steps. The fixture writes the reduced content to a temporary folder
 * before the content and the world are built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/Camera.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/content/Content.h"
#include "engine/content/EngineComponents.h"
#include "engine/render/RenderComponents.h"
#include "game/battlefield/GamePlace.h"
#include "tests/support/TestSupport.h"

namespace game {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
// Well above what the content's tuning needs for the widest change (3 to 9 blocks or back).
constexpr int MAX_FRAMES_TO_SETTLE = 600;

// The play field of the game scene (its camera, ground and tuning) loaded as a scene of its own.
class GamePlaceTest : public ::testing::Test {
 protected:
  // FieldContentFolder runs inside the initializer list and writes into contentFolder, so that
  // member has to be declared before content. The component types must be registered before the
  // scene loads, or it could not create them.
  GamePlaceTest() : content(FieldContentFolder()) {
    content.ApplyLayerNames();
    engine::RegisterEngineComponents(content.components());
    engine::RegisterRenderComponents(content.components());
    content.components().Register<GamePlace>("GamePlace");
    // Index 0 is the Field scene, the sole entry in the settings written below.
    EXPECT_TRUE(world.scenes().LoadScene(0));
    field = world.Find("PlayField");
    camera = world.Find("PlayField/Main Camera")->GetComponent<engine::Camera>();
  }

  // A content folder whose only scene holds the game scene's play field, its camera standing
  // still (the follower and the shake need the tank, which is not part of the field).
  const std::string& FieldContentFolder() {
    const engine::Content game(engine::Content::DefaultRoot());
    nlohmann::json settings = game.ReadJson("settings.json");
    // Replacing the list keeps the remaining settings as the game has them, so layers and other
    // tuning stay those of the real content.
    settings["scenes"] = {"Field"};
    nlohmann::json scene = {{"objects", nlohmann::json::array()}};
    const nlohmann::json gameScene = game.ReadJson("scenes/Game.json");
    for (const nlohmann::json& object : gameScene.at("objects")) {
      if (object.at("name") == "PlayField") scene["objects"].push_back(object);
    }
    // Throws if the game scene has no PlayField, which stops the test before it could run on an
    // empty field.
    for (nlohmann::json& child : scene["objects"].at(0).at("children")) {
      auto& components = child["components"];
      components.erase(std::remove_if(components.begin(), components.end(),
                                      [](const nlohmann::json& component) {
                                        return component.at("type") == "CameraMoveTarget" ||
                                               component.at("type") == "CameraShake";
                                      }),
                       components.end());
    }
    std::filesystem::create_directories(contentFolder / "scenes");
    // The streams are temporaries that are flushed and closed at the end of each statement, so
    // both files are complete when the content reads them.
    std::ofstream(contentFolder / "settings.json") << settings;
    std::ofstream(contentFolder / "scenes/Field.json") << scene;
    return contentFolder.path();
  }

  float Delta() const { return 0.05f; }  // the content's tolerance
  // How far the measured width is from 2.2 units per block. Five blocks should give 11, so a
  // measured 11.04 is an error of 0.04 and within Delta().
  float Error() const {
    return std::abs(GamePlace::Place() - static_cast<float>(GamePlace::CountBlock()) * 2.2f);
  }
  // Frames until the zoom reports it is done, or -1 past the limit.
  int Settle() {
    // Steps before it asks, so a success is at least 1 and callers can test for a result above 0.
    for (int frame = 1; frame <= MAX_FRAMES_TO_SETTLE; ++frame) {
      world.Step(FRAME);
      if (GamePlace::IsCompletedMove()) return frame;
    }
    return -1;
  }

  testing_support::TempDataFolder data;
  testing_support::TempFolder contentFolder;
  testing_support::LogCapture log;
  engine::Content content;
  engine::World world{&content};
  engine::GameObject* field = nullptr;
  engine::Camera* camera = nullptr;
};

TEST_F(GamePlaceTest, ContentFieldStartsAtTheBaseWidth) {
  ASSERT_NE(field, nullptr) << (log.Errors().empty() ? "" : log.Errors().front());
  EXPECT_GT(Settle(), 0);
  EXPECT_EQ(GamePlace::CountBlock(), GamePlace::COUNT_BASE_BLOCK);
  EXPECT_LE(Error(), Delta());
  EXPECT_FLOAT_EQ(GamePlace::GetProcentBasePlace(), 1.0f);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(GamePlaceTest, ZoomSettlesOnEveryWidthFromAboveAndBelowAndStays) {
  // Widths 4 to 9 lie between the two starts, so each is reached once by widening from 3 and once
  // by narrowing from 10.
  for (const int start : {3, 10}) {
    for (int blocks = 4; blocks <= 9; ++blocks) {
      SCOPED_TRACE(::testing::Message() << start << " to " << blocks << " blocks");
      GamePlace::SetPlace(start);
      ASSERT_GT(Settle(), 0);
      GamePlace::SetPlace(blocks);
      // SetPlace has to clear the completed state at once. Otherwise Settle could return on the
      // state left by the previous width.
      EXPECT_FALSE(GamePlace::IsCompletedMove());
      const int frames = Settle();
      ASSERT_GT(frames, 0) << "not settled within " << MAX_FRAMES_TO_SETTLE << " frames";
      EXPECT_LE(Error(), Delta());
      const float size = camera->orthographicSize();
      for (int i = 0; i < 120; ++i) {
        world.Step(FRAME);
        ASSERT_TRUE(GamePlace::IsCompletedMove());
        ASSERT_LE(Error(), Delta());
      }
      // Exact equality is intended: a zoom that kept making tiny corrections would stay within the
      // tolerance but fail here.
      EXPECT_EQ(camera->orthographicSize(), size) << "no zoom once settled";
    }
  }
}

TEST_F(GamePlaceTest, ZoomAlsoSettlesInALandscapeWindow) {
  // The width a camera sees is its orthographic size times the aspect ratio, so a wide window
  // needs a much smaller size for the same number of blocks and each change of size moves the
  // borders further.
  engine::Screen::SetSize(1920, 1080);
  GamePlace::SetPlace(9);
  ASSERT_GT(Settle(), 0);
  EXPECT_LE(Error(), Delta());
  GamePlace::SetPlace(4);
  ASSERT_GT(Settle(), 0);
  EXPECT_LE(Error(), Delta());
}

TEST_F(GamePlaceTest, BordersComeFromTheMeasuredGroundPoints) {
  Settle();
  const std::vector<glm::vec3>& points = GamePlace::Point();
  // Point 0 gives the left and bottom borders, point 1 the top and point 2 the right.
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(GamePlace::GetLeftBorder(), points[0].x);
  EXPECT_EQ(GamePlace::GetRightBorder(), points[2].x);
  EXPECT_EQ(GamePlace::GetBottomBorder(), points[0].z);
  EXPECT_EQ(GamePlace::GetDistanceOffSceen(), GamePlace::GetBottomBorder());
  EXPECT_EQ(GamePlace::GetTopBorder(), points[1].z);
  EXPECT_EQ(GamePlace::GetDistanceStart(), GamePlace::GetTopBorder());
  EXPECT_EQ(GamePlace::GetWorldScreenDistance(), points[1].z - points[0].z);
  EXPECT_GT(GamePlace::GetWorldScreenDistance(), 0.0f);
  for (const glm::vec3& point : points) EXPECT_NEAR(point.y, 0.0f, 1e-3f) << "on the ground";
  // The measuring points sit `_border` inside the screen's edges.
  const float inset = 0.05f * engine::Screen::width();
  // On a screen 1000 pixels wide the inset is 50, so the side points should project to about x =
  // 50 and x = 950.
  const float left = GamePlace::GetLeftBorder();
  EXPECT_NEAR(camera->WorldToScreenPoint(points[0]).x, inset, 0.5f);
  EXPECT_NEAR(camera->WorldToScreenPoint(points[2]).x, engine::Screen::width() - inset, 0.5f);
  EXPECT_NEAR(camera->WorldToScreenPoint(points[1]).y, engine::Screen::height(), 0.5f);
  EXPECT_LT(left, 0.0f);
  EXPECT_NEAR(left, -GamePlace::GetRightBorder(), 1e-3f) << "the field is centred on x = 0";
}

TEST_F(GamePlaceTest, EventCarriesThePointsMeasuredBeforeTheZoom) {
  std::vector<std::vector<glm::vec3>> raised;
  // The handler stores copies, so each entry keeps the points as they were when that event was
  // raised.
  auto subscription = GamePlace::OnPlaceChangeEvent.Subscribe(
      [&](const std::vector<glm::vec3>& points) { raised.push_back(points); });
  GamePlace::SetPlace(8);
  world.Step(FRAME);
  world.Step(FRAME);
  ASSERT_EQ(raised.size(), 2u);
  EXPECT_EQ(raised[1], GamePlace::Point());
  // Point 2 carries the right border, which moves outward as the field widens to 8 blocks.
  EXPECT_LT(raised[0][2].x, raised[1][2].x) << "the second frame measured the first zoom";
}

TEST_F(GamePlaceTest, EventComesOnlyWhenTheFieldMoves) {
  Settle();
  int raised = 0;
  auto subscription = GamePlace::OnPlaceChangeEvent.Subscribe(
      [&](const std::vector<glm::vec3>&) { ++raised; });
  // A settled zoom under a still camera: the walls are left alone.
  for (int i = 0; i < 30; ++i) world.Step(FRAME);
  // Listeners react to this event, so a settled field must not raise it each frame.
  EXPECT_EQ(raised, 0);
  const float bottom = GamePlace::GetBottomBorder();
  // Moves the view without a zoom, which shows that the event follows the measured points and not
  // just a change of width.
  camera->transform().Translate({0, 0, 1.5f});
  world.Step(FRAME);
  EXPECT_EQ(raised, 1);
  EXPECT_NEAR(GamePlace::GetBottomBorder(), bottom + 1.5f, 1e-3f);
  world.Step(FRAME);
  EXPECT_EQ(raised, 1);
}

TEST_F(GamePlaceTest, AMissKeepsTheLastKnownPoints) {
  Settle();
  // A copy, not a reference: a reference to the live points would make the comparison below always
  // succeed.
  const std::vector<glm::vec3> known = GamePlace::Point();
  world.Find("PlayField/Ground")->SetActive(false);
  GamePlace::SetPlace(8);
  for (int i = 0; i < 10; ++i) world.Step(FRAME);
  EXPECT_EQ(GamePlace::Point(), known);
  // Without ground to measure, the width never comes closer to 8 blocks, so the move must stay
  // unfinished instead of being reported as done on old points.
  EXPECT_FALSE(GamePlace::IsCompletedMove());
}

}  // namespace
}  // namespace game
