/*
 * Collects touch, pointer, key and text events into one state per world, which game code reads
 * until EndFrame moves it on. A touch starts as Began, takes moves while it is live, and is
 * removed by the EndFrame after the frame that showed its end. Keys have a held flag plus down and
 * up edges that last until EndFrame. Events fed between two EndFrame calls add up in the same
 * frame.
 */
#include "engine/Input.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "engine/WorldLocal.h"

namespace engine {
namespace {

// Alpha9 must stay the last KeyCode: the key arrays are sized from it and indexed by the code's
// number.
constexpr size_t KEY_COUNT = static_cast<size_t>(KeyCode::Alpha9) + 1;

struct TouchState {
  Touch touch;
  // Pressed and lifted between two frames: it shows as began this frame and ends the next, so
  // that a quick tap is never lost.
  bool releasePending = false;
};

// Room kept for this many fingers at once, so that a press in play needs no new room.
constexpr size_t TOUCHES_KEPT = 10;

struct InputState {
  InputState() { touches.reserve(TOUCHES_KEPT); }

  std::vector<TouchState> touches;
  glm::vec2 pointer{0.0f};
  std::array<bool, KEY_COUNT> held{};
  std::array<bool, KEY_COUNT> down{};
  std::array<bool, KEY_COUNT> up{};
  std::string typed;
};

InputState& TheInput() {
  static WorldLocal<InputState> state;
  return *state;
}

// A touch waiting for its release still shows as Began but takes no more events, so the same
// finger pressing again gets a new entry.
bool IsLive(const TouchState& state) {
  return state.touch.phase != TouchPhase::Ended && state.touch.phase != TouchPhase::Canceled &&
         !state.releasePending;
}

TouchState* FindLive(int fingerId) {
  for (TouchState& state : TheInput().touches) {
    if (state.touch.fingerId == fingerId && IsLive(state)) return &state;
  }
  return nullptr;
}

size_t KeyIndex(KeyCode key) {
  return static_cast<size_t>(key);
}

}  // namespace

int Input::touchCount() {
  return static_cast<int>(TheInput().touches.size());
}

const Touch& Input::GetTouch(int index) {
  assert(index >= 0 && index < touchCount());
  return TheInput().touches[static_cast<size_t>(index)].touch;
}

glm::vec2 Input::mousePosition() {
  const InputState& state = TheInput();
  return state.touches.empty() ? state.pointer : state.touches.front().touch.position;
}

bool Input::GetKey(KeyCode key) {
  return TheInput().held[KeyIndex(key)];
}
bool Input::GetKeyDown(KeyCode key) {
  return TheInput().down[KeyIndex(key)];
}
bool Input::GetKeyUp(KeyCode key) {
  return TheInput().up[KeyIndex(key)];
}
const std::string& Input::inputString() {
  return TheInput().typed;
}

void Input::PressTouch(int fingerId, glm::vec2 position) {
  TheInput().pointer = position;
  if (TouchState* live = FindLive(fingerId)) {
    // A press for a finger that is already down: the platform missed its release.
    live->touch.deltaPosition += position - live->touch.position;
    live->touch.position = position;
    return;
  }
  TheInput().touches.push_back({Touch{fingerId, position, glm::vec2(0.0f), TouchPhase::Began}, false});
}

void Input::MoveTouch(int fingerId, glm::vec2 position) {
  TheInput().pointer = position;
  TouchState* live = FindLive(fingerId);
  if (!live) return;
  // Adds up over the frame: moves from x 10 to 14 to 20 leave a delta of 10.
  live->touch.deltaPosition += position - live->touch.position;
  live->touch.position = position;
  // A touch still in Began keeps that phase when it moves, or the game would miss its start.
  if (live->touch.phase == TouchPhase::Stationary) live->touch.phase = TouchPhase::Moved;
}

void Input::ReleaseTouch(int fingerId, glm::vec2 position) {
  TheInput().pointer = position;
  TouchState* live = FindLive(fingerId);
  if (!live) return;
  live->touch.deltaPosition += position - live->touch.position;
  live->touch.position = position;
  if (live->touch.phase == TouchPhase::Began) {
    live->releasePending = true;
  } else {
    live->touch.phase = TouchPhase::Ended;
  }
}

void Input::CancelTouches() {
  for (TouchState& state : TheInput().touches) {
    if (state.touch.phase == TouchPhase::Began) {
      state.releasePending = true;
    } else if (IsLive(state)) {
      state.touch.phase = TouchPhase::Canceled;
    }
  }
}

void Input::MovePointer(glm::vec2 position) {
  TheInput().pointer = position;
}

void Input::PressKey(KeyCode key) {
  // None has a slot in the arrays too; refusing it keeps that slot false.
  if (key == KeyCode::None) return;
  InputState& state = TheInput();
  // A repeated press of a held key makes no new edge. A press and release within one frame leave
  // both edges set and the key not held.
  if (!state.held[KeyIndex(key)]) state.down[KeyIndex(key)] = true;
  state.held[KeyIndex(key)] = true;
}

void Input::ReleaseKey(KeyCode key) {
  if (key == KeyCode::None) return;
  InputState& state = TheInput();
  if (state.held[KeyIndex(key)]) state.up[KeyIndex(key)] = true;
  state.held[KeyIndex(key)] = false;
}

void Input::TypeText(std::string_view text) {
  TheInput().typed += text;
}

void Input::EndFrame() {
  InputState& state = TheInput();
  // Must come before the loop below, which turns pending releases into Ended: the other way round,
  // a quick tap's end would be removed before the game saw it.
  std::erase_if(state.touches, [](const TouchState& touch) {
    return touch.touch.phase == TouchPhase::Ended || touch.touch.phase == TouchPhase::Canceled;
  });
  for (TouchState& touch : state.touches) {
    touch.touch.deltaPosition = glm::vec2(0.0f);
    if (touch.releasePending) {
      touch.releasePending = false;
      touch.touch.phase = TouchPhase::Ended;
    } else {
      touch.touch.phase = TouchPhase::Stationary;
    }
  }
  state.down.fill(false);
  state.up.fill(false);
  state.typed.clear();
}

void Input::Reset() {
  // The fresh state brings its own reserved touch room with it.
  TheInput() = InputState();
}

}  // namespace engine
