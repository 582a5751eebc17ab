/*
 * Turns browser events into calls on the engine's input state. The static callbacks get the object
 * back through their user pointer, translate each event into a queue entry and update what is
 * held: the finger table and the mouse flag. Pump later empties the queue in arrival order, maps
 * points from the page into the game's viewport and calls the engine. Held state therefore follows
 * the browser at once, while the engine learns of it at the next Pump.
 */
#include "platform/web/WebInput.h"

#include <algorithm>

#include "engine/Application.h"

namespace platform::web {

// Letters of either case give the same key, and the arithmetic relies on the engine numbering its
// letters and digits consecutively: "c" is KeyCode::A plus 2. Longer names must match the table
// exactly, case included.
engine::KeyCode KeyCodeOfDomKey(const std::string& key) {
  using engine::KeyCode;
  if (key.size() == 1) {
    const char c = key[0];
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
    if (c >= '0' && c <= '9') {
      return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    }
    if (c == ' ') return KeyCode::Space;
  }
  static const std::map<std::string, KeyCode> named = {
      {"Escape", KeyCode::Escape},        {"Enter", KeyCode::Return},
      {"Backspace", KeyCode::Backspace},  {"Tab", KeyCode::Tab},
      {"ArrowLeft", KeyCode::LeftArrow},  {"ArrowRight", KeyCode::RightArrow},
      {"ArrowUp", KeyCode::UpArrow},      {"ArrowDown", KeyCode::DownArrow},
      // The browser's back gesture on Android reaches a page as this key.
      {"GoBack", KeyCode::Escape},        {"BrowserBack", KeyCode::Escape},
  };
  const auto found = named.find(key);
  return found == named.end() ? KeyCode::None : found->second;
}

WebInput::WebInput(const std::string& canvasSelector) : canvas_(canvasSelector) { Listen(true); }

WebInput::~WebInput() { Listen(false); }

// Registering a null callback removes the handler for that target and event. The browser holds the
// bare object pointer, so the handlers have to be gone before the object is.
void WebInput::Listen(bool on) {
  const char* canvas = canvas_.c_str();
  void* self = on ? this : nullptr;
  const auto touch = on ? OnTouch : nullptr;
  const auto mouse = on ? OnMouse : nullptr;
  const auto key = on ? OnKey : nullptr;
  const auto focus = on ? OnFocus : nullptr;
  emscripten_set_touchstart_callback(canvas, self, EM_TRUE, touch);
  emscripten_set_touchmove_callback(canvas, self, EM_TRUE, touch);
  emscripten_set_touchend_callback(canvas, self, EM_TRUE, touch);
  emscripten_set_touchcancel_callback(canvas, self, EM_TRUE, touch);
  emscripten_set_mousedown_callback(canvas, self, EM_TRUE, mouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_TRUE, mouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_TRUE, mouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, key);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, key);
  emscripten_set_visibilitychange_callback(self, EM_TRUE, on ? OnVisibility : nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, focus);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, focus);
}

// With fingers 1 and 2 down, lifting the first frees id 1 and the next finger takes it, so ids
// stay small however large the browser's identifiers grow.
int WebInput::FingerTouch(long identifier) {
  if (const auto found = fingers_.find(identifier); found != fingers_.end()) return found->second;
  // The lowest id not held by another finger.
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(),
                     [id](const auto& held) { return held.second == id; })) {
    ++id;
  }
  fingers_[identifier] = id;
  return id;
}

EM_BOOL WebInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  auto& input = *static_cast<WebInput*>(self);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    // The list also holds fingers that are merely still down; without this test they would be
    // pressed or released along with the one that changed.
    if (!touch.isChanged) continue;
    const glm::vec2 point(static_cast<float>(touch.clientX), static_cast<float>(touch.clientY));
    const int id = input.FingerTouch(touch.identifier);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        input.pending_.push_back({Kind::Press, id, point});
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        input.pending_.push_back({Kind::Move, id, point});
        break;
      default:  // end or cancel
        input.pending_.push_back({Kind::Release, id, point});
        // The queued release has its own copy of the id, so the id can be given to a new finger
        // before the next Pump; queue order keeps the release ahead of the new press.
        input.fingers_.erase(touch.identifier);
        break;
    }
  }
  // Claimed, so no mouse event is made up from it.
  return EM_TRUE;
}

EM_BOOL WebInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  auto& input = *static_cast<WebInput*>(self);
  // The canvas fills the page from its top-left corner, so page and canvas points agree.
  const glm::vec2 point(static_cast<float>(event->clientX), static_cast<float>(event->clientY));
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (event->button != 0) return EM_FALSE;
      input.pending_.push_back({Kind::Press, 0, point});
      input.mouseHeld_ = true;
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      // Without a held button the move is only a hover and must not move touch 0, which was never
      // pressed.
      input.pending_.push_back({input.mouseHeld_ ? Kind::Move : Kind::Hover, 0, point});
      return EM_FALSE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      // A button pressed off the canvas, or let go by a loss of focus, has no press left to end.
      if (event->button != 0 || !input.mouseHeld_) return EM_FALSE;
      input.pending_.push_back({Kind::Release, 0, point});
      input.mouseHeld_ = false;
      return EM_TRUE;
    default:
      return EM_FALSE;
  }
}

EM_BOOL WebInput::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
  auto& input = *static_cast<WebInput*>(self);
  const engine::KeyCode key = KeyCodeOfDomKey(event->key);
  if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
    // Auto-repeat does not press a key again, but it does fall through to the text below, so
    // holding a letter in an input field keeps typing it.
    if (!event->repeat && key != engine::KeyCode::None) {
      input.pending_.push_back({Kind::KeyDown, 0, glm::vec2(0.0f), key});
    }
    // A printable key is typed text too (into a focused input field).
    const std::string text = event->key;
    // Tells a character from a key name by its UTF-8 bytes: "é" is two bytes starting at 0xC3 and
    // passes, while "F1" is also two bytes but starts with ASCII and does not. One code point
    // takes at most four bytes. An empty key fails both tests.
    if (text.size() == 1 || (static_cast<unsigned char>(text[0]) >= 0x80 && text.size() <= 4)) {
      input.pending_.push_back({Kind::Text, 0, glm::vec2(0.0f), engine::KeyCode::None, text});
    }
  } else if (key != engine::KeyCode::None) {
    input.pending_.push_back({Kind::KeyUp, 0, glm::vec2(0.0f), key});
  }
  // The page keeps the keys it has no use for (reload, the browser's own).
  return key != engine::KeyCode::None;
}

EM_BOOL WebInput::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  auto& input = *static_cast<WebInput*>(self);
  // Hiding a tab may bring both this event and a blur, so a loss of focus can be queued twice.
  input.pending_.emplace_back(event->hidden ? Kind::LoseFocus : Kind::GainFocus);
  if (event->hidden) input.LoseFocus();
  return EM_FALSE;
}

EM_BOOL WebInput::OnFocus(int type, const EmscriptenFocusEvent*, void* self) {
  auto& input = *static_cast<WebInput*>(self);
  const bool lost = type == EMSCRIPTEN_EVENT_BLUR;
  input.pending_.emplace_back(lost ? Kind::LoseFocus : Kind::GainFocus);
  if (lost) input.LoseFocus();
  return EM_FALSE;
}

void WebInput::LoseFocus() {
  // Whatever was held is let go: its release will never come to this page.
  mouseHeld_ = false;
  fingers_.clear();
}

// Press and release go into separate queues because a touch that began and ended within one Pump
// might never be seen as held by a frame.
void WebInput::Tap(glm::vec2 pagePoint) {
  pending_.push_back({Kind::Press, 0, pagePoint});
  nextFrame_.push_back({Kind::Release, 0, pagePoint});
}

void WebInput::Pump(const engine::Letterbox& letterbox) {
  using engine::Input;
  std::vector<Pending> events;
  events.swap(pending_);
  // The release of a Tap moves up only after this frame's events were taken, so it waits for the
  // next Pump. Swapping also leaves nextFrame_ empty, as events was.
  pending_.swap(nextFrame_);
  for (const Pending& event : events) {
    // Points are mapped with the letterbox of this frame, not of the moment of the event. Key,
    // text and focus entries carry a zero point whose mapping goes unused.
    const glm::vec2 point = letterbox.WindowToViewport(event.point);
    switch (event.kind) {
      case Kind::Press:
        Input::PressTouch(event.touch, point);
        break;
      case Kind::Move:
        Input::MoveTouch(event.touch, point);
        break;
      case Kind::Release:
        Input::ReleaseTouch(event.touch, point);
        break;
      case Kind::Hover:
        Input::MovePointer(point);
        break;
      case Kind::KeyDown:
        Input::PressKey(event.key);
        break;
      case Kind::KeyUp:
        Input::ReleaseKey(event.key);
        break;
      case Kind::Text:
        Input::TypeText(event.text);
        break;
      case Kind::LoseFocus:
        // Touches are cancelled before the focus goes, at the event's place in the queue, so
        // presses queued earlier are cancelled too.
        Input::CancelTouches();
        engine::Application::SetFocused(false);
        break;
      case Kind::GainFocus:
        engine::Application::SetFocused(true);
        break;
    }
  }
}

}  // namespace platform::web
