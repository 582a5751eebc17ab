#pragma once
// The page's touch, mouse, key, visibility and focus events into the engine's input state, as
// the SDL2 backend does on the desktop. Touches come first: their events are claimed, so the
// browser makes up no mouse events from them and a tap counts once. The left mouse button is
// touch 0 and is followed over the whole document once pressed, so a drag off the canvas still
// steers and still ends; fingers are touches 1 and up. A hidden page or a lost focus cancels the
// touches and takes the game's focus away, which pauses and mutes it as on a phone.
//
// The browser calls back between frames; the events wait in a queue for the next Pump, so the
// game sees them at the start of a frame, in order.

#include <emscripten/html5.h>

#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/ui/Letterbox.h"

namespace platform::web {

// The engine's key for a DOM KeyboardEvent.key; KeyCode::None for keys the game has no use for.
engine::KeyCode KeyCodeOfDomKey(const std::string& key);

class WebInput {
 public:
  explicit WebInput(const std::string& canvasSelector);
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  // Hands the queued events to the engine's input state.
  void Pump(const engine::Letterbox& letterbox);
  // A tap at a page point (CSS pixels): pressed at the next Pump, released at the one after.
  void Tap(glm::vec2 pagePoint);

 private:
  enum class Kind { Press, Move, Release, Hover, KeyDown, KeyUp, Text, LoseFocus, GainFocus };
  struct Pending {
    Pending(Kind kind, int touch = 0, glm::vec2 point = glm::vec2(0.0f),
            engine::KeyCode key = engine::KeyCode::None, std::string text = {})
        : kind(kind), touch(touch), point(point), key(key), text(std::move(text)) {}
    Kind kind;
    int touch;
    glm::vec2 point;
    engine::KeyCode key;
    std::string text;
  };

  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent* event, void* self);
  // Every page event this input hears, on (at construction) or off (at destruction): one list,
  // so what is heard is always what is let go.
  void Listen(bool on);
  int FingerTouch(long identifier);
  void LoseFocus();

  std::string canvas_;
  std::vector<Pending> pending_;
  std::vector<Pending> nextFrame_;  // the release of a Tap
  std::map<long, int> fingers_;     // the browser's touch identifier to the touch's id
  bool mouseHeld_ = false;
};

}  // namespace platform::web
