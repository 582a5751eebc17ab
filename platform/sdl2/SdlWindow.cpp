#include "platform/sdl2/SdlWindow.h"

#include <stdexcept>
#include <string_view>

namespace platform::sdl2 {

SdlWindow::SdlWindow(const WindowSettings& settings) {
  // A mouse must not also arrive as a finger; touches that SDL turns into mouse events are
  // dropped where the events are read.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("Window: no display: ") + SDL_GetError());
  }
  // Without a reachable display SDL falls back to a window nobody can see; unless that was asked
  // for by name, a player is better told.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!SDL_getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("Window: no display found (set DISPLAY, or run with --headless)");
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             settings.size.x, settings.size.y,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    const std::string message = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("Window: cannot open a window: " + message);
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    const std::string message = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("Window: no OpenGL 3.3 core context: " + message);
  }
  SDL_GL_MakeCurrent(window_, context_);
}

SdlWindow::~SdlWindow() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 SdlWindow::windowSize() const {
  glm::ivec2 size;
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 SdlWindow::drawableSize() const {
  glm::ivec2 size;
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

void SdlWindow::SetVSyncCount(int count) {
  if (count == vSyncCount_) return;
  vSyncCount_ = count;
  SDL_GL_SetSwapInterval(count > 0 ? 1 : 0);
}

void SdlWindow::Swap() {
  SDL_GL_SwapWindow(window_);
}

}  // namespace platform::sdl2
