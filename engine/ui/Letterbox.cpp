/*
 * Converts points between window, drawable, viewport and canvas coordinates. A Letterbox fits a
 * viewport of the canvas's shape into the drawable once, when constructed, and its conversions
 * then chain through viewport pixels, where the y axis turns over. CanvasSpace does the last step,
 * a uniform scale and an offset.
 */
#include "engine/ui/Letterbox.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace engine {

CanvasSpace::CanvasSpace(glm::vec2 viewportSize, glm::vec2 referenceSize) {
  // The smaller ratio lets the whole canvas fit; the floor keeps the scale above zero, since
  // ViewportToCanvas divides by it.
  scale_ =
      std::max(std::min(viewportSize.x / referenceSize.x, viewportSize.y / referenceSize.y), 1e-6f);
  offset_ = (viewportSize - referenceSize * scale_) * 0.5f;
}

glm::vec2 CanvasSpace::ViewportToCanvas(glm::vec2 viewportPoint) const {
  return (viewportPoint - offset_) / scale_;
}

glm::vec2 CanvasSpace::CanvasToViewport(glm::vec2 canvasPoint) const {
  return canvasPoint * scale_ + offset_;
}

namespace {

glm::ivec2 FitViewport(glm::ivec2 drawableSize, glm::vec2 referenceSize) {
  // At least one pixel each way, so a drawable of size zero still gives a viewport of at least
  // 1x1.
  const glm::vec2 drawable = glm::max(glm::vec2(drawableSize), glm::vec2(1.0f));
  const float fit = std::min(drawable.x / referenceSize.x, drawable.y / referenceSize.y);
  return glm::max(glm::ivec2(static_cast<int>(std::lround(referenceSize.x * fit)),
                             static_cast<int>(std::lround(referenceSize.y * fit))),
                  glm::ivec2(1));
}

}  // namespace

// Members initialise in declaration order: density_ reads the two clamped sizes and canvas_ reads
// viewportSize_, so those must stay declared first.
Letterbox::Letterbox(glm::ivec2 windowSize, glm::ivec2 drawableSize, glm::vec2 referenceSize)
    : windowSize_(glm::max(windowSize, glm::ivec2(1))),
      drawableSize_(glm::max(drawableSize, glm::ivec2(1))),
      density_(glm::vec2(drawableSize_) / glm::vec2(windowSize_)),
      viewportOrigin_((drawableSize - FitViewport(drawableSize, referenceSize)) / 2),
      viewportSize_(FitViewport(drawableSize, referenceSize)),
      canvas_(glm::vec2(viewportSize_), referenceSize) {}

glm::vec2 Letterbox::WindowToViewport(glm::vec2 windowPoint) const {
  const glm::vec2 drawable = windowPoint * density_;
  // With a 1080x2400 drawable at density 1 the viewport is 1080x1920 at (0, 240): window y 240
  // becomes 1920, the top, and 2160 becomes 0.
  return {drawable.x - static_cast<float>(viewportOrigin_.x),
          static_cast<float>(viewportOrigin_.y + viewportSize_.y) - drawable.y};
}

glm::vec2 Letterbox::ViewportToDrawable(glm::vec2 viewportPoint) const {
  return {static_cast<float>(viewportOrigin_.x) + viewportPoint.x,
          static_cast<float>(viewportOrigin_.y + viewportSize_.y) - viewportPoint.y};
}

glm::vec2 Letterbox::ViewportToWindow(glm::vec2 viewportPoint) const {
  return ViewportToDrawable(viewportPoint) / density_;
}

glm::vec2 Letterbox::WindowToCanvas(glm::vec2 windowPoint) const {
  return canvas_.ViewportToCanvas(WindowToViewport(windowPoint));
}

glm::vec2 Letterbox::CanvasToDrawable(glm::vec2 canvasPoint) const {
  return ViewportToDrawable(canvas_.CanvasToViewport(canvasPoint));
}

bool Letterbox::InViewport(glm::vec2 windowPoint) const {
  const glm::vec2 viewport = WindowToViewport(windowPoint);
  return viewport.x >= 0.0f && viewport.y >= 0.0f &&
         viewport.x < static_cast<float>(viewportSize_.x) &&
         viewport.y < static_cast<float>(viewportSize_.y);
}

}  // namespace engine
