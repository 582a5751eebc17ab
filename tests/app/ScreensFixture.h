#pragma once
// The real game headless, driven as a player drives it: taps at the middle of buttons and the
// back key, through the input state, frame by frame on the fixed clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/AutopilotScreens.h"
#include "app/GameSession.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/UIButton.h"
#include "game/frame/GameStorage.h"
#include "game/frame/ProjectContext.h"
#include "tests/support/TestSupport.h"

namespace app {

class ScreensFixture : public ::testing::Test {
 public:
  using Status = game::GameStatus::Status;
  static constexpr float FRAME = 1.0f / 60.0f;

  void SetUp() override { Open(); }
  void TearDown() override { Close(); }

  void Open() {
    engine::Input::Reset();
    session = std::make_unique<GameSession>(SessionSettings{1, data.path(), false, false});
    ASSERT_TRUE(session->Start());
    for (int i = 0; i < 120 && !session->gameSceneLoaded(); ++i) Step();
    ASSERT_TRUE(session->gameSceneLoaded());
    Step();
  }
  // The program ends (a quit): whatever is not saved is gone.
  void Close() { session.reset(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      session->Step(FRAME);
      engine::Input::EndFrame();
    }
  }
  void Seconds(float seconds) { Step(static_cast<int>(seconds / FRAME + 0.5f)); }

  // The active button of that name, under an object named `within` when given.
  engine::UIButton* Find(std::string_view name, std::string_view within = "") const {
    std::vector<engine::UIButton*> buttons;
    session->world().FindObjectsOfType<engine::UIButton>(buttons);
    for (engine::UIButton* button : buttons) {
      if (button->gameObject().name() != name) continue;
      if (within.empty()) return button;
      for (const engine::Transform* t = button->transform().parent(); t; t = t->parent()) {
        if (t->gameObject().name() == within) return button;
      }
    }
    return nullptr;
  }
  bool Shows(std::string_view name, std::string_view within = "") const {
    return Find(name, within) != nullptr;
  }

  // A finger goes down on the button and comes up on the next frame.
  void Tap(std::string_view name, std::string_view within = "") {
    engine::UIButton* button = Find(name, within);
    ASSERT_NE(button, nullptr) << name << " is not on the screen";
    const glm::vec2 point = ButtonPoint(*button);
    engine::Input::PressTouch(0, point);
    Step();
    engine::Input::ReleaseTouch(0, point);
    Step();
  }
  void Back() {
    engine::Input::PressKey(engine::KeyCode::Escape);
    Step();
    engine::Input::ReleaseKey(engine::KeyCode::Escape);
    Step();
  }

  Status status() const { return game::ProjectContext::GameStatus().CurrentStatus(); }
  bool paused() const { return game::ProjectContext::PauseManager().IsPaused(); }
  // The balance as the saved file holds it, read by a fresh copy of the progress.
  double SavedCoins() const { return game::GameStorage().Coins(); }
  int SavedLevel() const { return game::GameStorage().CurrentLevel(); }

  testing_support::TempFolder data;
  testing_support::LogCapture log;
  std::unique_ptr<GameSession> session;
};

}  // namespace app
