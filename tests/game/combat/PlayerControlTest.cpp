#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/PlayerAnimation.h"
#include "game/combat/PlayerControl.h"
#include "tests/game/combat/CombatFixture.h"

namespace game {
namespace {

// The tank's steering on a 1000-pixel-wide screen, under a camera looking straight down.
class PlayerControlTest : public CombatFixture {
 protected:
  PlayerControlTest() {
    engine::Screen::SetSize(1000, 2000);
    engine::GameObject* eye = world.CreateGameObject("Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0.0f, 50.0f, 10.0f});
    eye->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    eye->AddComponent<engine::Camera>();

    tank = world.CreateGameObject("Tank");
    tank->SetActive(false);
    body = tank->AddComponent<engine::Rigidbody>();
    tank->AddComponent<engine::BoxCollider>();
    hum = tank->AddComponent<engine::AudioSource>();
    control = tank->AddComponent<PlayerControl>();
    Load(*control, {{"_player", "Tank"},
                    {"idleSound", "Tank"},
                    {"_sensitive", 2.0},
                    {"_accuracy", 0.01},
                    {"_speedMove", 100.0},
                    {"_forwordSpeedMove", 6.0}});
    tank->SetActive(true);
    Frames(1);
  }

  // One frame with the input given, closed as the platform closes it.
  void Frame() {
    // The step comes first, so that touches set by the test still count as this frame's input
    // while the world updates.
    world.Step(FRAME);
    engine::Input::EndFrame();
  }

  engine::GameObject* tank = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::AudioSource* hum = nullptr;
  PlayerControl* control = nullptr;
};

TEST_F(PlayerControlTest, TheTankFollowsTheScaledFingerTravelAndHumsHigher) {
  Play();
  // The press frame fixes the origin of the drag at x = 500, so the move to 600 is a travel of 100
  // px.
  engine::Input::PressTouch(0, {500.0f, 500.0f});
  Frame();
  EXPECT_TRUE(control->IsDragging());
  engine::Input::MoveTouch(0, {600.0f, 500.0f});
  Frame();
  // (100 px × 2 − 0) / 1000 px = 0.2 screen widths behind; × 100 = 20 units/s
  EXPECT_FLOAT_EQ(control->Velocity().x, 20.0f);
  EXPECT_FLOAT_EQ(hum->pitch(), 1.2f);
  EXPECT_GT(control->DistanceMove(), 0.0f);

  // Here (5000 − 500) × 2 / 1000 is 9 screen widths, or about 900 units/s before the limit; the
  // move to −5000 checks the same limit on the left.
  engine::Input::MoveTouch(0, {5000.0f, 500.0f});  // a very fast drag
  Frame();
  EXPECT_FLOAT_EQ(control->Velocity().x, PlayerControl::MAX_SPEED);
  EXPECT_FLOAT_EQ(hum->pitch(), 1.3f);
  engine::Input::MoveTouch(0, {-5000.0f, 500.0f});
  Frame();
  EXPECT_FLOAT_EQ(control->Velocity().x, -PlayerControl::MAX_SPEED);
}

TEST_F(PlayerControlTest, TheTankStopsOnceItHasCaughtUp) {
  Play();
  engine::Input::PressTouch(0, {500.0f, 500.0f});
  Frame();
  engine::Input::MoveTouch(0, {540.0f, 500.0f});
  float travelled = 0.0f;
  // A velocity of zero counts as arrival only after the first frames, since the tank also starts
  // from rest. An overshoot that steers back makes the velocity negative, which ends the loop and
  // fails the check for zero below.
  for (int i = 0; i < 120 && control->Velocity().x >= 0.0f; ++i) {
    Frame();
    travelled = tank->transform().position().x;
    if (i > 5 && control->Velocity().x == 0.0f) break;
  }
  EXPECT_EQ(control->Velocity().x, 0.0f);
  // Without this, a tank that never moved would pass the check for zero speed.
  EXPECT_GT(travelled, 0.0f);
  // The tank's own screen travel is within the dead zone of the scaled 40 px: 80 px ± 10 px.
  const engine::Camera* camera = engine::Camera::main();
  // Both points go through the same camera, so the screen position of x = 0 drops out and only the
  // tank's own travel in pixels is left.
  const float screenTravel = camera->WorldToScreenPoint(tank->transform().position()).x -
                             camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f}).x;
  EXPECT_NEAR(screenTravel, 80.0f, 10.0f);
}

TEST_F(PlayerControlTest, ASecondFingerEndsTheDrag) {
  Play();
  engine::Input::PressTouch(0, {500.0f, 500.0f});
  Frame();
  engine::Input::MoveTouch(0, {600.0f, 500.0f});
  Frame();
  ASSERT_GT(control->Velocity().x, 0.0f);
  engine::Input::PressTouch(1, {100.0f, 100.0f});
  Frame();
  EXPECT_FALSE(control->IsDragging());
  EXPECT_EQ(control->Velocity().x, 0.0f);
  // The first finger is still down and moves 300 px from its press point, yet lifting the second
  // one does not revive the drag.
  engine::Input::ReleaseTouch(1, {100.0f, 100.0f});
  engine::Input::MoveTouch(0, {800.0f, 500.0f});
  Frame();
  EXPECT_FALSE(control->IsDragging()) << "only a new first touch starts a drag";
  EXPECT_EQ(control->Velocity().x, 0.0f);
}

// A steering key held for N frames moves the tank as a finger dragged at the key's pace does, the
// other keys mirror it, and letting go stops the tank as lifting the finger does.
TEST_F(PlayerControlTest, AHeldKeySteersAsADragAtItsPace) {
  // Each run (the menu's frame, a set-up frame, the held frames, two to let go) takes a whole
  // number of 0.1 s (6 frames, 5 fixed steps), so that every run meets the fixed steps at the same
  // phase; the tank has stopped before the menu puts it back.
  constexpr int FRAMES = 44;
  const auto backToTheMiddle = [this] {
    ProjectContext::GameStatus().SetStatus(GameStatus::Status::Menu);
    Frame();
    Play();
  };
  backToTheMiddle();
  // The finger: KEY_TRAVEL screen widths a second of scaled travel (the sensitivity is 2).
  const float step = PlayerControl::KEY_TRAVEL * 1000.0f * FRAME / 2.0f;
  engine::Input::PressTouch(0, {500.0f, 500.0f});
  Frame();
  for (int i = 1; i <= FRAMES; ++i) {
    engine::Input::MoveTouch(0, {500.0f + step * static_cast<float>(i), 500.0f});
    Frame();
  }
  const float dragged = tank->transform().position().x;
  const float draggedSpeed = control->Velocity().x;
  ASSERT_GT(dragged, 0.5f);
  engine::Input::ReleaseTouch(0, {500.0f + step * FRAMES, 500.0f});
  Frame();
  Frame();
  ASSERT_EQ(control->Velocity().x, 0.0f);

  struct Case {
    engine::KeyCode key;
    float sign;
  };
  for (const Case c : {Case{engine::KeyCode::D, 1.0f}, Case{engine::KeyCode::RightArrow, 1.0f},
                       Case{engine::KeyCode::A, -1.0f}, Case{engine::KeyCode::LeftArrow, -1.0f}}) {
    SCOPED_TRACE(static_cast<int>(c.key));
    backToTheMiddle();
    // The first frame of a drag only sets it up; a key starts on its first frame.
    Frame();
    engine::Input::PressKey(c.key);
    for (int i = 0; i < FRAMES; ++i) Frame();
    EXPECT_TRUE(control->IsKeySteering());
    EXPECT_NEAR(tank->transform().position().x, c.sign * dragged, 1e-3f);
    EXPECT_NEAR(control->Velocity().x, c.sign * draggedSpeed, 1e-3f);
    engine::Input::ReleaseKey(c.key);
    Frame();
    EXPECT_FALSE(control->IsKeySteering());
    EXPECT_EQ(control->Velocity().x, 0.0f) << "let go, the tank stops";
    Frame();
  }

  // A finger that comes down while a key is held takes over.
  backToTheMiddle();
  engine::Input::PressKey(engine::KeyCode::D);
  for (int i = 0; i < 10; ++i) Frame();
  engine::Input::PressTouch(0, {500.0f, 500.0f});
  Frame();
  engine::Input::MoveTouch(0, {400.0f, 500.0f});
  Frame();
  EXPECT_TRUE(control->IsDragging());
  EXPECT_FALSE(control->IsKeySteering());
  EXPECT_LT(control->Velocity().x, 0.0f);
  engine::Input::ReleaseKey(engine::KeyCode::D);
  engine::Input::ReleaseTouch(0, {400.0f, 500.0f});
}

TEST_F(PlayerControlTest, OutsidePlayOrPausedTheTankStandsAndIdles) {
  // No Play() has been called yet, so a finger on the screen must have no effect.
  engine::Input::PressTouch(0, {500.0f, 500.0f});
  Frame();
  EXPECT_FALSE(control->IsDragging());
  EXPECT_FLOAT_EQ(hum->pitch(), 0.8f);
  const float z = tank->transform().position().z;
  Play();
  Frame();
  EXPECT_GT(tank->transform().position().z, z);
  Pause(true);
  // Set after the pause, so the test shows that the control clears a velocity already there and
  // doesn't merely stop adding to it.
  body->SetVelocity({5.0f, 0.0f, 0.0f});
  Frame();
  EXPECT_EQ(control->Velocity(), glm::vec3(0.0f));
  EXPECT_FLOAT_EQ(hum->pitch(), 0.8f);
  const glm::vec3 paused = tank->transform().position();
  Frames(10);
  EXPECT_EQ(tank->transform().position(), paused);
}

TEST_F(PlayerControlTest, TheMenuPutsTheTankBackInTheMiddle) {
  Play();
  tank->transform().SetPosition({3.5f, 0.0f, 40.0f});
  Frame();
  // No frame runs between the status change and the checks, so the reset has to happen inside
  // SetStatus.
  ProjectContext::GameStatus().SetStatus(GameStatus::Status::Menu);
  EXPECT_EQ(tank->transform().position().x, 0.0f);
  EXPECT_EQ(control->DistanceMove(), 0.0f);
}

TEST_F(PlayerControlTest, TheModelLeansWithTheSidewaysSpeed) {
  engine::GameObject* model = world.CreateGameObject("Model", &tank->transform());
  auto* lean = Add<PlayerAnimation>(
      "Lean",
      {{"_model", "Tank/Model"}, {"_control", "Tank"}, {"_lerp", 0.25}, {"_degreesPerX", 2.0}});
  Play();
  body->SetVelocity({10.0f, 0.0f, 0.0f});  // no finger down: the steering leaves it
  Frame();
  // Each frame closes a quarter of the gap to the speed of 10: 0 + 0.25 × 10 = 2.5, then 2.5 +
  // 0.25 × 7.5 = 4.375. At 2 degrees per unit that is a roll of −8.75 degrees, read back as 360 −
  // 8.75.
  EXPECT_FLOAT_EQ(lean->X(), 2.5f);
  Frame();
  EXPECT_FLOAT_EQ(lean->X(), 4.375f);
  EXPECT_NEAR(model->transform().eulerAngles().z, 360.0f - 8.75f, 1e-3f)
      << "moving right rolls the top to the right";
}

}  // namespace
}  // namespace game
