#pragma once
// The page's canvas with a WebGL 2 context: it fills the page, its backing store follows the page
// size times the device's pixel density, and the game's portrait viewport is letterboxed in it as
// in the desktop window.

#include <emscripten/html5.h>

#include <string>

#include "engine/ui/Letterbox.h"

namespace platform::web {

class WebCanvas {
 public:
  // Throws std::runtime_error when the browser gives no WebGL 2 context.
  explicit WebCanvas(std::string selector);
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  // This frame's mapping; resizes the backing store first when the page size changed. Window
  // coordinates are CSS pixels of the page.
  engine::Letterbox letterbox();

 private:
  std::string selector_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
};

}  // namespace platform::web
