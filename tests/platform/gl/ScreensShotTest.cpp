// The screens around a level drawn in a real window under a private Xvfb at the default
// 540x960: each one is taken as a PNG and must show something of its own. With
// BRICKFIRE_SCREENS_DIR set, the pictures are also kept there for a person to look at.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/AutopilotScreens.h"
#include "app/GameSession.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "game/abilities/AbilityForwardShoot.h"
#include "game/ads/Advertising.h"
#include "game/ads/PrivacyPolicy.h"
#include "game/combat/DamageSource.h"
#include "game/combat/Player.h"
#include "game/frame/ProjectContext.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMenu.h"
#include "game/ui/UIPause.h"
#include "game/ui/UISettings.h"
#include "platform/gl/GlRenderDevice.h"
#include "platform/sdl2/SdlInput.h"
#include "platform/sdl2/SdlWindow.h"
#include "tests/platform/gl/WindowSuite.h"
#include "tests/support/TestSupport.h"

namespace platform {
namespace {

using Status = game::GameStatus::Status;

using Shot = testing_support::Picture;

class ScreensShotTest : public testing_support::WindowSuite {
 protected:
  void SetUp() override {
    RequireDisplay("the screenshots of the screens need it");
    if (IsSkipped() || HasFatalFailure()) return;
    window = std::make_unique<sdl2::SdlWindow>(sdl2::WindowSettings{"screens", {540, 960}});
    device = std::make_unique<gl::GlRenderDevice>();
    StartSession();
  }

  // A game in the window with `adFaults`; on a first start the consent is agreed to, so that it
  // is not in the pictures.
  void StartSession() {
    session.reset();
    app::SessionSettings settings;
    settings.dataDir = folder.path();
    settings.window = true;
    settings.ads = adFaults;
    session = std::make_unique<app::GameSession>(settings);
    ASSERT_TRUE(session->Start());
    bool adsReady = false;
    const engine::Subscription onAds =
        game::Advertising::ModuleInitilizationEvent.Subscribe([&adsReady] { adsReady = true; });
    // Without an ad service nothing asks for the consent, and no ads come.
    const bool adsCome = !adFaults.initNever;
    for (int i = 0; i < 1200 && (!session->gameSceneLoaded() || (adsCome && !adsReady)); ++i) {
      if (const game::PrivacyPolicy* panel = game::PrivacyPolicy::Instance();
          panel && game::PrivacyPolicy::IsShow() && panel->AcceptButton()) {
        panel->AcceptButton()->Click();
      }
      Frame();
    }
    ASSERT_TRUE(session->gameSceneLoaded());
    ASSERT_TRUE(adsReady || !adsCome);
  }

  void TearDown() override {
    session.reset();
    device.reset();
    window.reset();
  }

  // One turn of the game loop, in a fixed order: events are read first so the step sees them, the
  // screen size is set before anything lays itself out by it, and EndFrame comes last because it
  // ages the touches and keys that this step was meant to see.
  void Frame() {
    const engine::Letterbox letterbox = window->letterbox();
    input.PumpEvents(letterbox);
    engine::Screen::SetSize(letterbox.viewportSize().x, letterbox.viewportSize().y);
    // The step is a fixed 1/60 s, so waits are counted in frames and do not depend on how fast the
    // machine draws.
    session->Step(1.0f / 60.0f, [&] { device->DrawWorld(session->world(), letterbox); });
    engine::Input::EndFrame();
  }

  // Returns the path even when saving fails, since EXPECT does not leave the function; the caller
  // then finds an empty Shot.
  std::string Take(const std::string& name) {
    for (int i = 0; i < 20; ++i) Frame();  // pop-ups grow in over 0.2 s
    const std::string path = folder / (name + ".png");
    EXPECT_TRUE(device->SaveScreenshot(path, window->drawableSize()));
    // The folder must already exist: copy_file does not create it, and this overload throws on an
    // error. Pictures of an earlier run are replaced.
    if (const char* keep = std::getenv("BRICKFIRE_SCREENS_DIR")) {
      std::filesystem::copy_file(path, std::string(keep) + "/" + name + ".png",
                                 std::filesystem::copy_options::overwrite_existing);
    }
    return path;
  }

  std::unique_ptr<sdl2::SdlWindow> window;
  std::unique_ptr<gl::GlRenderDevice> device;
  services::mediation::MediationFaults adFaults;  // of the session SetUp starts
  testing_support::TempFolder folder;
  testing_support::LogCapture log;
  std::unique_ptr<app::GameSession> session;
  sdl2::SdlInput input;
};

TEST_F(ScreensShotTest, EveryScreenDrawsSomethingOfItsOwn) {
  struct Screen {
    const char* name;
    std::function<void()> open;
  };
  const auto status = [] { return &game::ProjectContext::GameStatus(); };
  const Screen screens[] = {
      {"menu", [] {}},
      {"shop",
       [] {
         // One upgrade bought: what is left pays the next power level, not the health.
         game::UIManager* shop = game::UIManager::Instance();
         shop->IncreaseMoney(3.0 * shop->currentPowerPrice() + 100.0);
         shop->OnPowerUpgradeClick();
         engine::FindObjectOfType<game::UIMenu>()->UpgradePopupActivity(true);
       }},
      {"settings",
       [] {
         engine::FindObjectOfType<game::UIMenu>()->UpgradePopupActivity(false);
         engine::FindObjectOfType<game::UISettings>()->Open();
       }},
      {"pause",
       [status] {
         engine::FindObjectOfType<game::UISettings>()->Close();
         status()->SetStatus(Status::Play);
         game::UIPause::Show();
       }},
      {"win",
       [status] {
         game::UIPause::Instance()->OnContinue();
         status()->SetStatus(Status::Win);
         game::ProjectContext::PauseManager().SetPaused(true);
       }},
      {"lose",
       [status] {
         game::ProjectContext::PauseManager().SetPaused(false);
         status()->SetStatus(Status::Menu);
         status()->SetStatus(Status::Play);
         // Three perk levels: the continue is offered.
         auto* player = engine::FindObjectOfType<game::Player>();
         player->gameObject().GetComponentInChildren<game::AbilityForwardShoot>(true)->SetLevel(2);
         status()->SetStatus(Status::Lose);
       }},
  };
  std::unique_ptr<Shot> previous;
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    screen.open();
    // The lose panel comes a second after the loss.
    for (int i = 0; i < 70; ++i) Frame();
    auto shot = std::make_unique<Shot>(Take(screen.name));
    ASSERT_FALSE(shot->pixels.empty());
    EXPECT_EQ(shot->width, 540);
    EXPECT_EQ(shot->height, 960);
    EXPECT_GT(shot->DistinctColours(), 50u) << "the picture is blank";
    if (previous) {
      EXPECT_GT(shot->ShareDifferentFrom(*previous), 0.05) << "it looks like the screen before";
    }
    previous = std::move(shot);
  }
}

// The lose panel with no ad service at all: the continue shows it has no video, the replay is
// there at once; and the first run's drag hint.
TEST_F(ScreensShotTest, TheDragHintAndTheLosePanelWithoutAVideoDraw) {
  adFaults.initNever = true;
  StartSession();
  auto& status = game::ProjectContext::GameStatus();
  status.SetStatus(Status::Play);
  for (int i = 0; i < 50; ++i) Frame();
  const Shot hint(Take("drag-hint"));
  EXPECT_GT(hint.DistinctColours(), 50u);
  auto* player = engine::FindObjectOfType<game::Player>();
  player->gameObject().GetComponentInChildren<game::AbilityForwardShoot>(true)->SetLevel(2);
  {
    const game::DamageSourceScope rammed(game::DamageSource::Block);
    player->TakeDamage(player->MaxHP() * 10.0, false, game::AbilityType::None);
  }
  for (int i = 0; i < 70; ++i) Frame();
  ASSERT_EQ(status.CurrentStatus(), Status::Lose);
  const Shot lose(Take("lose-no-video"));
  EXPECT_GT(lose.DistinctColours(), 50u);
  EXPECT_GT(lose.ShareDifferentFrom(hint), 0.05);
}

// The real window's own event path: mouse clicks on the buttons and the window losing focus,
// as SDL reports them.
TEST_F(ScreensShotTest, ClicksAndFocusArriveThroughTheWindowsEvents) {
  // Finds the button by its object's name; if several share the name, the last one found is
  // clicked. The ASSERT leaves only this lambda, so the test body carries on after a missing
  // button.
  const auto click = [&](std::string_view name) {
    std::vector<engine::UIButton*> buttons;
    session->world().FindObjectsOfType<engine::UIButton>(buttons);
    const engine::UIButton* target = nullptr;
    for (const engine::UIButton* button : buttons) {
      if (button->gameObject().name() == name) target = button;
    }
    ASSERT_NE(target, nullptr) << name;
    // SDL reports the mouse in window coordinates, so the button's viewport point has to be
    // converted back before it goes into the event.
    const glm::vec2 point = window->letterbox().ViewportToWindow(app::ButtonPoint(*target));
    // Press and release each get a frame of their own, as with a real click. SDL copies the event
    // into its queue, so the local may go out of scope.
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event event{};
      event.type = type;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = static_cast<int>(point.x);
      event.button.y = static_cast<int>(point.y);
      SDL_PushEvent(&event);
      Frame();
    }
  };
  // Goes through SDL's queue like a click, and the frame that follows handles it.
  const auto focus = [&](Uint8 change) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = change;
    SDL_PushEvent(&event);
    Frame();
  };
  const auto status = [] { return game::ProjectContext::GameStatus().CurrentStatus(); };
  const auto paused = [] { return game::ProjectContext::PauseManager().IsPaused(); };

  click("StartButton");
  EXPECT_EQ(status(), Status::Play);
  // Losing the focus both mutes and pauses. Getting it back undoes only the mute, so the two
  // states are checked separately.
  focus(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_TRUE(paused());
  EXPECT_TRUE(engine::Audio::focusMuted());
  focus(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_FALSE(engine::Audio::focusMuted());
  EXPECT_TRUE(paused()) << "the pause menu waits for the player";
  // A third of a second, enough for the pause menu to finish growing before its button's position
  // is read.
  for (int i = 0; i < 20; ++i) Frame();
  click("ResumeButton");
  EXPECT_FALSE(paused());
  EXPECT_EQ(status(), Status::Play);
}

}  // namespace
}  // namespace platform
