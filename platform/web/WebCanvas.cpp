#include "platform/web/WebCanvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace platform::web {

WebCanvas::WebCanvas(std::string selector) : selector_(std::move(selector)) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  // No multisampling, as in the desktop window: the same picture, and a software WebGL draws a
  // frame in a fraction of the time.
  attributes.antialias = EM_FALSE;
  // A page screenshot reads the last frame after the browser has presented it.
  attributes.preserveDrawingBuffer = EM_TRUE;
  context_ = emscripten_webgl_create_context(selector_.c_str(), &attributes);
  if (context_ <= 0) throw std::runtime_error("the browser gives no WebGL 2 context");
  emscripten_webgl_make_context_current(context_);
}

WebCanvas::~WebCanvas() {
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

engine::Letterbox WebCanvas::letterbox() {
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
  const double density = emscripten_get_device_pixel_ratio();
  const glm::ivec2 window(std::max(1, static_cast<int>(std::lround(cssWidth))),
                          std::max(1, static_cast<int>(std::lround(cssHeight))));
  const glm::ivec2 drawable(std::max(1, static_cast<int>(std::lround(cssWidth * density))),
                            std::max(1, static_cast<int>(std::lround(cssHeight * density))));
  int width = 0;
  int height = 0;
  emscripten_get_canvas_element_size(selector_.c_str(), &width, &height);
  if (width != drawable.x || height != drawable.y) {
    emscripten_set_canvas_element_size(selector_.c_str(), drawable.x, drawable.y);
  }
  return {window, drawable};
}

}  // namespace platform::web
