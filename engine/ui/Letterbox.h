#pragma once
// The one mapping between window pixels, the game viewport and canvas units, used by drawing,
// input and the widgets alike.
//
//   window coordinates   what the window's events report: origin top-left, y down, in the
//                        window's own units (points on a high-density display)
//   drawable pixels      the framebuffer: origin top-left, y down
//   viewport pixels      the game's screen (Screen::width/height): the largest rectangle of the
//                        canvas's portrait shape centred in the drawable; origin bottom-left, y up
//   canvas units         the 1080x1920 reference canvas: origin bottom-left, y up

#include <glm/vec2.hpp>

namespace engine {

inline constexpr glm::vec2 CANVAS_REFERENCE_SIZE{1080.0f, 1920.0f};

// Viewport pixels <-> canvas units for a viewport of a given size. The canvas is scaled
// uniformly to fit and centred, so a viewport a pixel off the canvas's shape still maps exactly.
class CanvasSpace {
 public:
  explicit CanvasSpace(glm::vec2 viewportSize, glm::vec2 referenceSize = CANVAS_REFERENCE_SIZE);

  // Viewport pixels per canvas unit.
  float scale() const { return scale_; }
  glm::vec2 ViewportToCanvas(glm::vec2 viewportPoint) const;
  glm::vec2 CanvasToViewport(glm::vec2 canvasPoint) const;

 private:
  float scale_;
  glm::vec2 offset_;  // viewport pixels of the canvas's origin
};

class Letterbox {
 public:
  Letterbox(glm::ivec2 windowSize, glm::ivec2 drawableSize,
            glm::vec2 referenceSize = CANVAS_REFERENCE_SIZE);

  glm::ivec2 windowSize() const { return windowSize_; }
  glm::ivec2 drawableSize() const { return drawableSize_; }
  // The viewport in drawable pixels: top-left corner and size.
  glm::ivec2 viewportOrigin() const { return viewportOrigin_; }
  glm::ivec2 viewportSize() const { return viewportSize_; }
  const CanvasSpace& canvas() const { return canvas_; }

  // Drawable pixels per window unit (2 on a typical high-density display).
  glm::vec2 pixelDensity() const { return density_; }

  glm::vec2 WindowToViewport(glm::vec2 windowPoint) const;
  glm::vec2 ViewportToWindow(glm::vec2 viewportPoint) const;
  // Drawable pixels, origin top-left: where drawing puts a viewport point.
  glm::vec2 ViewportToDrawable(glm::vec2 viewportPoint) const;
  glm::vec2 WindowToCanvas(glm::vec2 windowPoint) const;
  glm::vec2 CanvasToDrawable(glm::vec2 canvasPoint) const;
  // Whether a window point falls on the viewport rather than on a bar.
  bool InViewport(glm::vec2 windowPoint) const;

 private:
  glm::ivec2 windowSize_;
  glm::ivec2 drawableSize_;
  glm::vec2 density_;
  glm::ivec2 viewportOrigin_;
  glm::ivec2 viewportSize_;
  CanvasSpace canvas_;
};

}  // namespace engine
