/*
 * Translates SDL events into touches, pointer moves, keys, text and focus changes for the engine.
 * PumpEvents empties the queue, offers each event except a quit to the filter and hands what is
 * left to Handle, which converts positions to viewport coordinates through the letterbox. The
 * members mouseHeld_ and fingers_ carry state from one event to the next, so that a motion or
 * release finds the touch its press started.
 */
#include "platform/sdl2/SdlInput.h"

#include <algorithm>

#include "engine/Application.h"

namespace platform::sdl2 {

engine::KeyCode KeyCodeOf(SDL_Keycode key) {
  using engine::KeyCode;
  if (key >= SDLK_a && key <= SDLK_z) {
    // Relies on the letters being consecutive in KeyCode as they are in SDL: SDLK_c is 2 past
    // SDLK_a and gives A + 2.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  }
  if (key >= SDLK_0 && key <= SDLK_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  }
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_F1:
      return KeyCode::F1;
    default:
      return KeyCode::None;
  }
}

bool SdlInput::PumpEvents(const engine::Letterbox& letterbox) {
  bool running = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type != SDL_QUIT && filter_ && filter_(event)) continue;
    // Handle stands before running in the && so that events queued behind a quit are still
    // handled; the other way round they would be skipped.
    running = Handle(event, letterbox) && running;
  }
  return running;
}

int SdlInput::FingerId(SDL_FingerID finger) {
  if (const auto found = fingers_.find(finger); found != fingers_.end()) return found->second;
  // The lowest id not held by another finger.
  int id = 1;
  // With ids 1 and 3 held, a new finger gets 2. The search starts at 1 because touch 0 is the
  // mouse.
  while (std::any_of(fingers_.begin(), fingers_.end(),
                     [id](const auto& held) { return held.second == id; })) {
    ++id;
  }
  fingers_[finger] = id;
  return id;
}

bool SdlInput::Handle(const SDL_Event& event, const engine::Letterbox& letterbox) {
  using engine::Input;
  const auto mousePoint = [&](int x, int y) {
    return letterbox.WindowToViewport(glm::vec2(static_cast<float>(x), static_cast<float>(y)));
  };
  // SDL gives finger positions as fractions of the window, so they are scaled to window units
  // first: 0.5 across a window 540 wide is 270.
  const auto fingerPoint = [&](float x, float y) {
    return letterbox.WindowToViewport(glm::vec2(x, y) * glm::vec2(letterbox.windowSize()));
  };
  switch (event.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          // The release may never arrive once the window has lost focus, so held touches end here.
          // Clearing the finger map lets ids start from 1 again.
          Input::CancelTouches();
          mouseHeld_ = false;
          fingers_.clear();
          engine::Application::SetFocused(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          engine::Application::SetFocused(true);
          break;
        default:
          break;
      }
      break;
    // A phone sends its app to the background without a window event.
    case SDL_APP_WILLENTERBACKGROUND:
      Input::CancelTouches();
      engine::Application::SetFocused(false);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      engine::Application::SetFocused(true);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      Input::PressTouch(0, mousePoint(event.button.x, event.button.y));
      mouseHeld_ = true;
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      // A press that the filter took never sets mouseHeld_, so the motion after it moves the
      // pointer instead of dragging a touch that was not pressed.
      if (mouseHeld_) {
        Input::MoveTouch(0, mousePoint(event.motion.x, event.motion.y));
      } else {
        Input::MovePointer(mousePoint(event.motion.x, event.motion.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      Input::ReleaseTouch(0, mousePoint(event.button.x, event.button.y));
      mouseHeld_ = false;
      break;
    case SDL_FINGERDOWN:
      Input::PressTouch(FingerId(event.tfinger.fingerId),
                        fingerPoint(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      Input::MoveTouch(FingerId(event.tfinger.fingerId),
                       fingerPoint(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      Input::ReleaseTouch(FingerId(event.tfinger.fingerId),
                          fingerPoint(event.tfinger.x, event.tfinger.y));
      // Erased only after the release, which looks the finger up; without its entry FingerId would
      // assign an id afresh, perhaps a different one.
      fingers_.erase(event.tfinger.fingerId);
      break;
    case SDL_KEYDOWN:
      // SDL repeats the key-down event while a key is held; dropping the repeats makes one hold
      // count as one press.
      if (!event.key.repeat) Input::PressKey(KeyCodeOf(event.key.keysym.sym));
      break;
    case SDL_KEYUP:
      Input::ReleaseKey(KeyCodeOf(event.key.keysym.sym));
      break;
    case SDL_TEXTINPUT:
      Input::TypeText(event.text.text);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace platform::sdl2
