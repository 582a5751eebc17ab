#pragma once
// SDL's events into the engine's input state. The left mouse button is touch 0, so a mouse drag
// steers exactly as a one-finger drag does; real touches (fingers 1 and up) come from SDL's touch
// events, and the mouse events SDL makes up from touches are dropped, so a tap counts once.
// Escape and the Android back key are both the back key (KeyCode::Escape).

#include <SDL.h>

#include <functional>
#include <map>

#include "engine/Input.h"
#include "engine/ui/Letterbox.h"

namespace platform::sdl2 {

engine::KeyCode KeyCodeOf(SDL_Keycode key);

class SdlInput {
 public:
  // Reads every pending event; false once the program is asked to end (the window closed, or
  // Ctrl+C, which SDL turns into a quit event).
  bool PumpEvents(const engine::Letterbox& letterbox);
  // One event; false for a quit.
  bool Handle(const SDL_Event& event, const engine::Letterbox& letterbox);
  // Sees every event first; an event it answers true for does not reach the game (a quit
  // always does). Used by a window overlay that takes the pointer or the keys while it has them.
  void SetEventFilter(std::function<bool(const SDL_Event&)> filter) { filter_ = std::move(filter); }

 private:
  int FingerId(SDL_FingerID finger);

  std::function<bool(const SDL_Event&)> filter_;
  bool mouseHeld_ = false;
  std::map<SDL_FingerID, int> fingers_;  // SDL's finger to the touch's id (1 and up)
};

}  // namespace platform::sdl2
