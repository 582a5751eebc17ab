// The input state's frames, and SDL's events translated into it: the mouse is touch 0, exactly
// as a finger drag would be, and touches never count twice.

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/World.h"
#include "platform/sdl2/SdlInput.h"

namespace engine {
namespace {

// The input state is the world's: each test's game starts with none.
class InputTest : public ::testing::Test {
 protected:
  // No test names this member, yet the static Input calls depend on it: gtest builds a new fixture
  // for each test, and so a new world.
  World world;
};

// EndFrame is what turns a phase over: a press reads Began until then, and Stationary after it if
// nothing moved.
TEST_F(InputTest, TouchPhasesLastOneFrameEach) {
  Input::PressTouch(0, {10, 10});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Input::EndFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::MoveTouch(0, {30, 15});
  // Moves within one frame add up: the delta runs from (10, 10), where the frame began, to (40,
  // 20), which is (30, 10), and not just from the last move.
  Input::MoveTouch(0, {40, 20});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, 10));
  EXPECT_EQ(Input::mousePosition(), glm::vec2(40, 20));
  Input::EndFrame();
  Input::ReleaseTouch(0, {40, 20});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::touchCount(), 1);  // an ending touch is still counted in its last frame
  Input::EndFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), glm::vec2(40, 20));  // the pointer stays where it was lifted
}

TEST_F(InputTest, ATapBetweenTwoFramesBeginsInOneAndEndsInTheNext) {
  Input::PressTouch(0, {5, 5});
  // The release arrives before any frame has seen the press, so it has to wait: Began shows first,
  // and Ended only after EndFrame. Otherwise a quick tap would be lost.
  Input::ReleaseTouch(0, {5, 5});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Input::EndFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Input::EndFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, KeysGoDownAndUpForOneFrame) {
  Input::PressKey(KeyCode::Escape);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Input::EndFrame();
  Input::PressKey(KeyCode::Escape);  // held: no second "down"
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Input::ReleaseKey(KeyCode::Escape);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  Input::EndFrame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

// The event starts zeroed and only the fields set here carry meaning. `which` tells a real mouse,
// 0 by default, from the one SDL makes up from touches, SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.which = which;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// SDL gives finger positions as shares of the window from 0 to 1 with y running down, unlike the
// mouse events, which are in window pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event Key(Uint32 type, SDL_Keycode key) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  return event;
}

TEST_F(InputTest, TheLeftMouseButtonIsTouchZeroInViewportPixels) {
  platform::sdl2::SdlInput input;
  // A 1080-wide landscape window: the viewport starts 656 pixels in, and its y runs up.
  const Letterbox box({1920, 1080}, {1920, 1080});
  // x is 700 - 656 = 44 and y is 1080 - 100 = 980. With no button down this moves the pointer and
  // starts no touch.
  input.Handle(MouseMotion(700, 100), box);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), glm::vec2(44, 980));
  input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 700, 100), box);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Input::EndFrame();
  input.Handle(MouseMotion(800, 100), box);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(144, 980));
  Input::EndFrame();
  input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 800, 100), box);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, FingersAreTouchesAndTheirMouseCopiesAreDropped) {
  platform::sdl2::SdlInput input;
  const Letterbox box({540, 960}, {540, 960});
  input.Handle(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), box);
  // SDL's mouse made up from that finger.
  input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID), box);
  // Had this copy been let through, the pointer or a second touch would stand at x = 280; the
  // touch must stay alone at 270.
  input.Handle(MouseMotion(280, 480, SDL_TOUCH_MOUSEID), box);
  ASSERT_EQ(Input::touchCount(), 1);
  // Index and id differ: the first finger is at index 0 but has id 1, since id 0 is the mouse's.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(270, 480));
  input.Handle(Finger(SDL_FINGERDOWN, 99, 0.25f, 0.75f), box);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  // 0.25 of 540 is 135; 0.75 down a height of 960 leaves 240 from the bottom.
  EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(135, 240));
  Input::EndFrame();
  // The lifted finger is still counted until EndFrame; after it only finger 99 is left, now at
  // index 0 with its id 2.
  input.Handle(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f), box);
  Input::EndFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  // The freed id goes to the next finger down.
  input.Handle(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f), box);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
}

TEST_F(InputTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
  platform::sdl2::SdlInput input;
  const Letterbox box({540, 960}, {540, 960});
  for (const SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    input.Handle(Key(SDL_KEYDOWN, key), box);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << key;
    input.Handle(Key(SDL_KEYUP, key), box);
    // Clears the first key's down and up, so the second key has to raise GetKeyDown by itself.
    Input::EndFrame();
  }
  EXPECT_EQ(platform::sdl2::KeyCodeOf(SDLK_t), KeyCode::T);
  EXPECT_EQ(platform::sdl2::KeyCodeOf(SDLK_7), KeyCode::Alpha7);
  // A key without a counterpart gives None.
  EXPECT_EQ(platform::sdl2::KeyCodeOf(SDLK_F5), KeyCode::None);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // False is how Handle reports the quit event to its caller.
  EXPECT_FALSE(input.Handle(quit, box));
}

}  // namespace
}  // namespace engine
