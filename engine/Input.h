#pragma once
// The input state game code reads each frame: touches with their phases, the primary pointer,
// keys and typed text. The platform feeds it between frames (the window from its events; headless
// runs from the autopilot or a test) and closes each frame with EndFrame, so that "began" and
// "went down" hold for exactly one frame.
//
// Positions are in pixels of the game viewport with the origin at its bottom-left corner, the
// same space as Camera::WorldToScreenPoint.

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

// Escape doubles as the back key of a phone.
enum class KeyCode {
  None,
  Escape,
  Space,
  Return,
  Backspace,
  Tab,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  F1,  // opens the tuning panels where the development tools are on
  // clang-format off
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  // clang-format on
};

class Input {
 public:
  // [SECTION] Reading, for game code
  static int touchCount();
  // Touches in the order they began; `index` must be below touchCount().
  static const Touch& GetTouch(int index);
  // The primary pointer: the first touch while there is one, else the last pointer position.
  static glm::vec2 mousePosition();
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Text typed since the last frame (UTF-8), for input fields.
  static const std::string& inputString();

  // [SECTION] Feeding, for the platform, the autopilot and tests
  static void PressTouch(int fingerId, glm::vec2 position);
  static void MoveTouch(int fingerId, glm::vec2 position);
  static void ReleaseTouch(int fingerId, glm::vec2 position);
  // Every touch ends as cancelled (the window lost focus).
  static void CancelTouches();
  // A pointer that hovers without touching (the mouse with no button held).
  static void MovePointer(glm::vec2 position);
  static void PressKey(KeyCode key);
  static void ReleaseKey(KeyCode key);
  static void TypeText(std::string_view text);
  // Ends the frame: ended touches go, began and moved ones become stationary, key edges clear.
  static void EndFrame();
  // Forgets everything (a new session or test).
  static void Reset();
};

}  // namespace engine
