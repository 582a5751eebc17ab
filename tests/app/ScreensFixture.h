#pragma once
// The real game headless, driven as a player drives it: taps at the middle of buttons and the
// back key, through the input state, frame by frame on the fixed clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/AutopilotScreens.h"
#include "app/GameSession.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/UIButton.h"
#include "game/ads/Advertising.h"
#include "game/ads/PrivacyPolicy.h"
#include "game/combat/Player.h"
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
    SessionSettings settings;
    settings.dataDir = data.path();
    settings.ads = adFaults;
    session = std::make_unique<GameSession>(settings);
    ASSERT_TRUE(session->Start());
    // A first start asks for the privacy consent once the ad service has started; the player
    // agrees, and the ads are ready to be asked for.
    bool adsReady = false;
    const engine::Subscription onAds =
        game::Advertising::ModuleInitilizationEvent.Subscribe([&adsReady] { adsReady = true; });
    for (int i = 0; i < 1200 && (!session->gameSceneLoaded() || !adsReady); ++i) {
      if (const game::PrivacyPolicy* panel = game::PrivacyPolicy::Instance();
          panel && game::PrivacyPolicy::IsShow() && panel->AcceptButton()) {
        TapAt(ButtonPoint(*panel->AcceptButton()));
      }
      Step();
    }
    ASSERT_TRUE(session->gameSceneLoaded());
    ASSERT_TRUE(adsReady);
    ASSERT_FALSE(paused());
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
    TapAt(ButtonPoint(*button));
  }
  void TapAt(glm::vec2 point) {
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

  game::Player* player() const { return session->world().FindObjectOfType<game::Player>(); }
  // The tank is destroyed as a block or a boss would destroy it (past the grace time that follows
  // a hit).
  void DestroyTank() {
    ASSERT_NE(player(), nullptr);
    for (int frame = 0; frame < 120 && status() == Status::Play; ++frame) {
      player()->TakeDamage(player()->MaxHP() * 10.0, false, game::AbilityType::None);
      Step();
    }
    ASSERT_EQ(status(), Status::Lose);
  }
  // The tank is destroyed and the lose panel has come (a second later).
  void Lose() {
    DestroyTank();
    if (!HasFatalFailure()) Seconds(1.1f);
  }

  Status status() const { return game::ProjectContext::GameStatus().CurrentStatus(); }
  bool paused() const { return game::ProjectContext::PauseManager().IsPaused(); }
  // The saved progress as the file holds it, read by a fresh copy of it (after Close, outside any
  // world: the data folder is named again for the read).
  game::GameStorage Saved() const {
    engine::Application::SetPersistentDataPath(data.path());
    return game::GameStorage();
  }
  double SavedCoins() const { return Saved().Coins(); }
  int SavedLevel() const { return Saved().CurrentLevel(); }

  services::mediation::MediationFaults adFaults;  // of the next Open
  testing_support::TempFolder data;
  testing_support::LogCapture log;
  std::unique_ptr<GameSession> session;
};

}  // namespace app
