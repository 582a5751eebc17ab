#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/ui/Letterbox.h"

namespace engine {
namespace {

struct WindowCase {
  const char* name;
  glm::ivec2 window;
  glm::ivec2 drawable;
  glm::ivec2 viewportOrigin;  // drawable pixels, top-left
  glm::ivec2 viewportSize;
};

// A portrait window fits exactly; a wider one gets bars at the sides, a taller one above and
// below; a high-density display doubles the pixels but not the window units.
const WindowCase WINDOWS[] = {
    {"default portrait", {540, 960}, {540, 960}, {0, 0}, {540, 960}},
    {"high density", {540, 960}, {1080, 1920}, {0, 0}, {1080, 1920}},
    {"landscape", {1920, 1080}, {1920, 1080}, {656, 0}, {608, 1080}},
    {"square, high density", {500, 500}, {1000, 1000}, {218, 0}, {563, 1000}},
    {"tall", {540, 1200}, {540, 1200}, {0, 120}, {540, 960}},
};

TEST(LetterboxTest, ViewportIsTheLargestCentredPortraitRectangle) {
  for (const WindowCase& c : WINDOWS) {
    const Letterbox box(c.window, c.drawable);
    EXPECT_EQ(box.viewportOrigin(), c.viewportOrigin) << c.name;
    EXPECT_EQ(box.viewportSize(), c.viewportSize) << c.name;
  }
}

TEST(LetterboxTest, WindowPointsMapToCanvasUnitsAndBack) {
  for (const WindowCase& c : WINDOWS) {
    const Letterbox box(c.window, c.drawable);
    const glm::vec2 density = glm::vec2(c.drawable) / glm::vec2(c.window);
    const glm::vec2 topLeft = glm::vec2(c.viewportOrigin) / density;
    const glm::vec2 bottomRight = glm::vec2(c.viewportOrigin + c.viewportSize) / density;
    // The canvas's origin is its bottom-left corner, y up; the window's is top-left, y down.
    const glm::vec2 canvasTopLeft = box.WindowToCanvas(topLeft);
    const glm::vec2 canvasBottomRight = box.WindowToCanvas(bottomRight);
    EXPECT_NEAR(canvasTopLeft.x, 0.0f, 2.0f) << c.name;
    EXPECT_NEAR(canvasTopLeft.y, 1920.0f, 2.0f) << c.name;
    EXPECT_NEAR(canvasBottomRight.x, 1080.0f, 2.0f) << c.name;
    EXPECT_NEAR(canvasBottomRight.y, 0.0f, 2.0f) << c.name;

    for (const glm::vec2 canvasPoint :
         {glm::vec2(540, 960), glm::vec2(100, 1800), glm::vec2(1000, 30)}) {
      const glm::vec2 drawable = box.CanvasToDrawable(canvasPoint);
      const glm::vec2 window = drawable / density;
      EXPECT_LT(glm::distance(box.WindowToCanvas(window), canvasPoint), 1e-2f) << c.name;
      EXPECT_TRUE(box.InViewport(window)) << c.name;
    }
  }
}

TEST(LetterboxTest, BarsAreOutsideTheViewport) {
  const Letterbox box({1920, 1080}, {1920, 1080});
  EXPECT_FALSE(box.InViewport({100, 500}));
  EXPECT_FALSE(box.InViewport({1800, 500}));
  EXPECT_TRUE(box.InViewport({960, 540}));
  // The viewport's own pixels, origin bottom-left, as input reports them.
  EXPECT_EQ(box.WindowToViewport({656, 1080}), glm::vec2(0, 0));
  EXPECT_EQ(box.WindowToViewport({656 + 608, 0}), glm::vec2(608, 1080));
}

TEST(LetterboxTest, CanvasSpaceScalesViewportPixelsUniformly) {
  const CanvasSpace half({540, 960});
  EXPECT_FLOAT_EQ(half.scale(), 0.5f);
  EXPECT_EQ(half.ViewportToCanvas({270, 480}), glm::vec2(540, 960));
  EXPECT_EQ(half.CanvasToViewport({1080, 1920}), glm::vec2(540, 960));
  // A viewport a pixel off the canvas's shape stays uniform and centred.
  const CanvasSpace odd({541, 960});
  EXPECT_FLOAT_EQ(odd.scale(), 0.5f);
  EXPECT_EQ(odd.ViewportToCanvas({270.5f, 480}), glm::vec2(540, 960));
}

}  // namespace
}  // namespace engine
