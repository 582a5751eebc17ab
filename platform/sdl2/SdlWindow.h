#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, portrait, resizable, aware of
// high-density displays (the drawable size, not the window size, is the framebuffer).

#include <SDL.h>

#include <glm/vec2.hpp>
#include <string>

#include "engine/ui/Letterbox.h"

namespace platform::sdl2 {

struct WindowSettings {
  std::string title = "Brickfire";
  glm::ivec2 size{540, 960};
};

class SdlWindow {
 public:
  // Throws std::runtime_error with SDL's message when there is no display or no OpenGL 3.3.
  explicit SdlWindow(const WindowSettings& settings);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  glm::ivec2 windowSize() const;
  glm::ivec2 drawableSize() const;
  // The mapping of this frame's window size.
  engine::Letterbox letterbox() const { return {windowSize(), drawableSize()}; }

  // Vertical sync: 0 off, n > 0 on (OpenGL waits one blank whatever n is). Applied when it
  // changes; a driver that refuses keeps its own setting.
  void SetVSyncCount(int count);
  void Swap();

  // For a backend that draws into the window itself (the tuning panels' ImGui).
  SDL_Window* native() const { return window_; }
  SDL_GLContext glContext() const { return context_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  int vSyncCount_ = -1;
};

}  // namespace platform::sdl2
