// A real window under a private Xvfb: a small scene of our own drawn by the OpenGL renderer and
// read back from the framebuffer, and the program's own --screenshot path.

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <memory>
#include <set>
#include <string>

#include "app/WindowRunner.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "platform/gl/GlRenderDevice.h"
#include "platform/sdl2/SdlWindow.h"
#include "tests/platform/gl/WindowSuite.h"
#include "tests/support/TestSupport.h"

// The session bus library that SDL starts keeps a buffer to the end of the process; the leak
// checker of the sanitizer build reads this list.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace platform {
namespace {

using engine::Color;
using engine::GameObject;

using testing_support::Picture;

class ScreenshotTest : public testing_support::WindowSuite {
 protected:
  void SetUp() override {
    RequireDisplay("the tests that draw in a real window need it");
    if (IsSkipped() || HasFatalFailure()) return;
    window = std::make_unique<sdl2::SdlWindow>(sdl2::WindowSettings{"test", {540, 960}});
    device = std::make_unique<gl::GlRenderDevice>();
  }

  void TearDown() override {
    world.reset();
    device.reset();
    window.reset();
  }

  // A camera over the field as the game has it, a textured ground, and blocks.
  void BuildScene() {
    world = std::make_unique<engine::World>();
    GameObject* cameraObject = world->CreateGameObject("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0.0f, 20.0f, -6.0f});
    cameraObject->transform().SetEulerAngles({60.0f, 0.0f, 0.0f});
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(14.0f);

    GameObject* ground = world->CreateGameObject("Ground");
    ground->transform().SetPosition({0.0f, 0.0f, 10.0f});
    ground->transform().SetLocalScale({30.0f, 1.0f, 60.0f});
    auto* groundRenderer = ground->AddComponent<engine::MeshRenderer>();
    groundRenderer->SetMesh(engine::PrimitiveMesh::Quad);
    groundRenderer->material().color = GROUND;
    groundRenderer->material().texture = engine::MaterialTexture::Ground;
    groundRenderer->material().mainTextureScale = {4.0f, 8.0f};
  }

  GameObject* Block(glm::vec3 position, Color color) {
    GameObject* block = world->CreateGameObject("Block");
    block->transform().SetPosition(position);
    block->transform().SetLocalScale(glm::vec3(2.2f));
    block->AddComponent<engine::MeshRenderer>()->material().color = color;
    return block;
  }

  void Draw() {
    const engine::Letterbox letterbox = window->letterbox();
    engine::Screen::SetSize(letterbox.viewportSize().x, letterbox.viewportSize().y);
    world->Step(1.0f / 60.0f, [&] { device->DrawWorld(*world, letterbox); });
  }

  static constexpr Color GROUND{0.35f, 0.62f, 0.3f};
  static constexpr Color RED{0.91f, 0.25f, 0.22f};
  static constexpr Color ORANGE{0.97f, 0.6f, 0.16f};
  std::unique_ptr<sdl2::SdlWindow> window;
  std::unique_ptr<gl::GlRenderDevice> device;
  std::unique_ptr<engine::World> world;
  engine::Camera* camera = nullptr;
  testing_support::TempFolder folder;
};

void ExpectNear(const Color& seen, const Color& expected, float tolerance, const char* what) {
  EXPECT_NEAR(seen.r, expected.r, tolerance) << what;
  EXPECT_NEAR(seen.g, expected.g, tolerance) << what;
  EXPECT_NEAR(seen.b, expected.b, tolerance) << what;
}

TEST_F(ScreenshotTest, TheBlockShowsItsColourWhereTheCameraProjectsIt) {
  BuildScene();
  const glm::vec3 redTop(-3.3f, 2.2f, 6.0f);
  Block(redTop - glm::vec3(0, 1.1f, 0), RED);
  GameObject* orange = Block({3.3f, 1.1f, 12.0f}, ORANGE);
  orange->AddComponent<engine::WorldText>()->SetText("1.2K");
  Draw();
  const std::string path = folder / "scene.png";
  ASSERT_TRUE(device->SaveScreenshot(path, window->drawableSize()));

  const Picture picture(path);
  ASSERT_FALSE(picture.pixels.empty()) << "no PNG at " << path;
  EXPECT_EQ(picture.width, 540);
  EXPECT_EQ(picture.height, 960);
  EXPECT_GT(picture.DistinctColours(), 50u) << "the picture is blank";

  // The camera's pixels count from the bottom; the PNG's rows from the top.
  const glm::vec3 screen = camera->WorldToScreenPoint(redTop);
  const Color top = picture.At(static_cast<int>(screen.x), 960 - 1 - static_cast<int>(screen.y));
  // The top face takes nearly the full light.
  ExpectNear(top, RED, 0.08f, "the red block's top");
  const glm::vec3 grass = camera->WorldToScreenPoint({0.0f, 0.0f, 2.0f});
  const Color field = picture.At(static_cast<int>(grass.x), 960 - 1 - static_cast<int>(grass.y));
  EXPECT_GT(field.g, field.r) << "the ground between the blocks is green";
}

TEST_F(ScreenshotTest, DrawCallsStayFlatAsBlocksAreAdded) {
  BuildScene();
  for (int i = 0; i < 10; ++i) Block({static_cast<float>(i % 5) * 2.2f - 4.4f, 1.1f, 4.0f}, RED);
  Draw();
  const int fewCalls = device->lastDrawCalls();
  for (int i = 0; i < 400; ++i) {
    GameObject* block = Block(
        {static_cast<float>(i % 5) * 2.2f - 4.4f, 1.1f, 6.0f + static_cast<float>(i / 5) * 2.2f},
        i % 2 ? RED : ORANGE);
    block->AddComponent<engine::WorldText>()->SetText("37B");
  }
  Draw();
  EXPECT_GT(fewCalls, 0);
  EXPECT_EQ(device->lastDrawCalls(), fewCalls + 1);  // the texts add one ImGui draw, no more
  EXPECT_EQ(device->scene().instanceCount(), 411u);
}

TEST_F(ScreenshotTest, TheMeshShadersAlsoBuildAsGlslEs300) {
  if (!epoxy_has_gl_extension("GL_ARB_ES3_compatibility")) {
    GTEST_SKIP() << "this OpenGL cannot compile GLSL ES 3.00 shaders";
  }
  std::string error;
  const GLuint program = gl::BuildProgram(gl::MeshVertexSource(gl::GlslDialect::Es300),
                                          gl::MeshFragmentSource(gl::GlslDialect::Es300), error);
  EXPECT_NE(program, 0u) << error;
  glDeleteProgram(program);
}

TEST_F(ScreenshotTest, TheProgramWritesItsWindowAsAPng) {
  // The program opens its own window.
  device.reset();
  window.reset();
  testing_support::LogCapture log;
  app::Options options;
  options.screenshot = folder / "game.png";
  options.frames = 5;
  options.dataDir = folder.path();
  options.fps = true;
  EXPECT_EQ(app::RunWindow(options), 0);
  // A fresh data folder has no saved progress, which the game reports on its own; nothing of
  // the window, the renderer or the sound may fail.
  for (const std::string& error : log.Errors()) {
    EXPECT_EQ(error.rfind("SaverData", 0), 0u) << error;
  }
  const Picture picture(options.screenshot);
  ASSERT_FALSE(picture.pixels.empty()) << "no PNG at " << options.screenshot;
  EXPECT_EQ(picture.width, 540);
  EXPECT_EQ(picture.height, 960);
  EXPECT_GT(picture.DistinctColours(), 2u) << "the picture is blank";
}

}  // namespace
}  // namespace platform
