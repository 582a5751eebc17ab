// The start-up scene on the real content: its wait and loading bar, the game scene's load, and
// the consent panel holding that load back on a first launch.

#include <gtest/gtest.h>

#include <vector>

#include "app/GameSession.h"
#include "engine/World.h"
#include "engine/ui/UIImage.h"
#include "game/ads/PrivacyPolicy.h"
#include "game/frame/LoadingScene.h"
#include "game/frame/ProjectContext.h"
#include "game/ui/BufferSceneLoading.h"
#include "tests/app/ScreensFixture.h"
#include "tests/support/TestSupport.h"

namespace app {
namespace {

class StartupSceneTest : public ::testing::Test {
 protected:
  static constexpr float FRAME = 1.0f / 60.0f;
  static constexpr int STARTUP_SCENE = 0;
  static constexpr int GAME_SCENE = 1;

  // A game on a fresh data folder; with `accepted`, a player who accepted the policy before.
  void Open(bool accepted, bool play = false) {
    SessionSettings settings;
    settings.dataDir = data.path();
    settings.play = play;
    session = std::make_unique<GameSession>(settings);
    ASSERT_TRUE(session->Start());
    if (accepted) game::PrivacyPolicyData::SetAccepted(true);
    const auto* loader = session->world().FindObjectOfType<game::BufferSceneLoading>();
    ASSERT_NE(loader, nullptr);
    delay = loader->fields()._delay;
    ASSERT_GT(delay, 0.0f) << "the content waits before loading";
    bar = loader->fields()._progressBar.Get();
    ASSERT_NE(bar, nullptr);
  }

  int scene() const { return session->world().scenes().activeSceneIndex(); }
  double time() const { return session->world().clock().time; }
  // One frame, and the bar as it stands after it (or -1 once the start-up scene is gone).
  float Step() {
    session->Step(FRAME);
    return scene() == STARTUP_SCENE ? bar->fillAmount() : -1.0f;
  }

  testing_support::LogCapture log;
  testing_support::TempFolder data;
  std::unique_ptr<GameSession> session;
  float delay = 0.0f;
  const engine::UIImage* bar = nullptr;
};

TEST_F(StartupSceneTest, TheBarFillsItsFirstHalfOverTheWaitAndItsSecondWithTheLoad) {
  Open(true);
  std::vector<float> fills;  // the bar after each frame, while the start-up scene shows
  std::vector<double> times;
  for (int frame = 0; frame < 600 && scene() == STARTUP_SCENE; ++frame) {
    const float fill = Step();
    EXPECT_FALSE(game::PrivacyPolicy::IsShow()) << "accepted on an earlier start";
    if (fill < 0.0f) break;
    fills.push_back(fill);
    times.push_back(time());
  }
  ASSERT_EQ(scene(), GAME_SCENE) << "the game scene replaces the start-up scene";
  EXPECT_GE(time(), delay) << "not before the wait is over";
  for (size_t i = 0; i < fills.size(); ++i) {
    if (i > 0) {
      EXPECT_GE(fills[i], fills[i - 1]) << "the bar never goes back, frame " << i;
    }
    // During the wait the bar shows the time waited, half of it full at the end of the wait.
    if (times[i] < delay - FRAME) {
      EXPECT_NEAR(fills[i], times[i] * 0.5 / delay, 0.01) << i;
    }
  }
  ASSERT_FALSE(fills.empty());
  EXPECT_GT(fills.back(), 0.5f) << "the load fills the second half";
  EXPECT_TRUE(session->gameSceneLoaded());
  EXPECT_FALSE(game::LoadingScene::Instance()->IsLoading());
}

// A first launch: the ad service asks for consent during the wait, and nothing of the game
// scene comes (no menu, no START, no run, even one asked for by --play) until it is accepted.
TEST_F(StartupSceneTest, OnAFirstLaunchTheConsentPanelHoldsTheGameSceneBackUntilAccepted) {
  Open(false, true);
  for (int frame = 0; frame < 600 && !game::PrivacyPolicy::IsShow(); ++frame) Step();
  ASSERT_TRUE(game::PrivacyPolicy::IsShow());
  EXPECT_LT(time(), delay) << "the panel comes during the wait, so the hold-back engages";
  for (int frame = 0; frame < 600; ++frame) {
    ASSERT_EQ(Step(), 0.5f) << "the bar waits at its middle, frame " << frame;
  }
  EXPECT_EQ(scene(), STARTUP_SCENE);
  EXPECT_FALSE(game::LoadingScene::Instance()->IsLoading());
  EXPECT_NE(game::ProjectContext::GameStatus().CurrentStatus(), game::GameStatus::Status::Play);

  game::PrivacyPolicy::Instance()->AcceptButton()->Click();
  for (int frame = 0; frame < 60 && !session->gameSceneLoaded(); ++frame) Step();
  ASSERT_TRUE(session->gameSceneLoaded()) << "accepting starts the load at once";
  session->Step(FRAME);
  EXPECT_EQ(game::ProjectContext::GameStatus().CurrentStatus(), game::GameStatus::Status::Play);
}

// The panel opening while the game scene is already loading: the load builds on, but the
// start-up scene stays until the panel is answered.
TEST_F(StartupSceneTest, APanelOpenedDuringTheLoadHoldsItsActivation) {
  Open(true);
  for (int frame = 0; frame < 600 && !game::LoadingScene::Instance()->IsLoading(); ++frame) Step();
  ASSERT_TRUE(game::LoadingScene::Instance()->IsLoading());
  game::PrivacyPolicy::Show({});
  for (int frame = 0; frame < 120; ++frame) Step();
  EXPECT_EQ(scene(), STARTUP_SCENE);
  EXPECT_TRUE(game::LoadingScene::Instance()->IsLoading());
  game::PrivacyPolicy::Instance()->AcceptButton()->Click();
  for (int frame = 0; frame < 60 && !session->gameSceneLoaded(); ++frame) Step();
  EXPECT_TRUE(session->gameSceneLoaded());
}

TEST_F(StartupSceneTest, ASecondLoadAskedForDuringALoadChangesNothing) {
  Open(true);
  for (int frame = 0; frame < 600 && !game::LoadingScene::Instance()->IsLoading(); ++frame) Step();
  const engine::AsyncOperation* load = game::LoadingScene::Instance()->Operation();
  ASSERT_NE(load, nullptr);
  game::LoadingScene::LoadScene(STARTUP_SCENE);
  EXPECT_EQ(game::LoadingScene::Instance()->Operation(), load);
  for (int frame = 0; frame < 60 && !session->gameSceneLoaded(); ++frame) Step();
  EXPECT_EQ(scene(), GAME_SCENE);
  EXPECT_EQ(game::LoadingScene::Instance()->Operation(), load);
}

// A START that the menu shows under a consent panel (the panel can open again later, when the
// ad service asks) does nothing, by tap or by a press from code.
class StartUnderConsentTest : public ScreensFixture {};

TEST_F(StartUnderConsentTest, StartIsNeverPressedUnderTheConsentPanel) {
  ASSERT_EQ(status(), Status::Menu);
  engine::UIButton* start = Find("StartButton");
  ASSERT_NE(start, nullptr);
  game::PrivacyPolicy::Show({});
  start->Click();
  Step();
  EXPECT_EQ(status(), Status::Menu);
  // A finger on START's place meets the panel on top (here its accept button), not START.
  TapAt(ButtonPoint(*start));
  EXPECT_EQ(status(), Status::Menu);
  if (game::PrivacyPolicy::IsShow()) game::PrivacyPolicy::Instance()->AcceptButton()->Click();
  Step();
  Tap("StartButton");
  EXPECT_EQ(status(), Status::Play);
}

}  // namespace
}  // namespace app
