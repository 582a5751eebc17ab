#pragma once
// The size of the game's viewport in pixels (see engine/ui/Letterbox.h). The platform sets it
// every frame; a headless run keeps the portrait reference size.

namespace engine {

class Screen {
 public:
  static constexpr int HEADLESS_WIDTH = 1080;
  static constexpr int HEADLESS_HEIGHT = 1920;

  static int width();
  static int height();
  // A size below one pixel (a minimised window) is kept at one, so aspect ratios stay finite.
  static void SetSize(int width, int height);
};

}  // namespace engine
