// The boss-only scene played by the autopilot, and the development keys, which only --debug
// turns on.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/GameSession.h"
#include "engine/Input.h"
#include "game/abilities/BossOnlyController.h"
#include "game/abilities/UISelectAbility.h"
#include "game/bosses/BossBase.h"
#include "game/frame/DebugTools.h"
#include "game/frame/ProjectContext.h"
#include "game/ui/UIBoss.h"
#include "tests/support/TestSupport.h"

namespace app {
namespace {

using GeneratorStatus = game::Generator::Status;
using Status = game::GameStatus::Status;

class BossOnlyTest : public ::testing::Test {
 protected:
  void Open(bool autoplay) {
    SessionSettings settings;
    settings.dataDir = data.path();
    settings.autoplay = autoplay;
    settings.play = true;
    settings.bossOnly = true;
    session = std::make_unique<GameSession>(settings);
    ASSERT_TRUE(session->Start());
    onSpawn = game::Generator::OnSpawnFigureEvent.Subscribe([this](GeneratorStatus status) {
      spawns.push_back(status);
      perksAtSpawn.push_back(Controller().perksCount);
    });
  }
  // Frames until `done` holds, at most `seconds` of game time; false if it never did.
  template <class Done>
  bool PlayUntil(Done done, double seconds) {
    const double end = session->world().clock().time + seconds;
    while (!done()) {
      if (session->world().clock().time > end) return false;
      session->Step(1.0f / 60.0f);
      engine::Input::EndFrame();
    }
    return true;
  }
  game::BossOnlyController& Controller() const {
    return *session->world().FindObjectOfType<game::BossOnlyController>();
  }
  game::BossBase* LiveBoss() const {
    std::vector<game::BossBase*> bosses;
    session->world().FindObjectsOfType<game::BossBase>(bosses);
    for (game::BossBase* boss : bosses) {
      if (boss->IsAlive()) return boss;
    }
    return nullptr;
  }
  Status status() const { return game::ProjectContext::GameStatus().CurrentStatus(); }
  void PressKey(engine::KeyCode key) {
    engine::Input::PressKey(key);
    session->Step(1.0f / 60.0f);
    engine::Input::EndFrame();
    engine::Input::ReleaseKey(key);
    session->Step(1.0f / 60.0f);
    engine::Input::EndFrame();
  }

  testing_support::TempFolder data;
  testing_support::LogCapture log;
  engine::Subscription mute = engine::Debug::MuteEcho();
  std::unique_ptr<GameSession> session;
  engine::Subscription onSpawn;
  std::vector<GeneratorStatus> spawns;
  std::vector<int> perksAtSpawn;
};

TEST_F(BossOnlyTest, TheAutopilotCollectsPerksPicksGunsAndMeetsTwoMiniBossesAndThenTheBoss) {
  Open(true);
  int bossesKilled = 0;
  const engine::Subscription onCrash = game::BossBase::OnCrashEvent.Subscribe(
      [&](game::BossBase& boss) { bossesKilled += boss.TankType() == game::TankType::BOSS; });
  ASSERT_TRUE(PlayUntil([&] { return bossesKilled > 0; }, 600.0));
  const std::vector<GeneratorStatus> order{GeneratorStatus::MiniBoss, GeneratorStatus::MiniBoss,
                                           GeneratorStatus::Boss};
  EXPECT_EQ(spawns, order) << "no formation, and the encounters in their order";
  // Perks are counted over the run: three for the first stage, six and nine in all by the next.
  EXPECT_EQ(perksAtSpawn, (std::vector<int>{3, 6, 9}));
  // The boss's death closed the run and the mode starts afresh: the next run's gun choices set
  // the main gun again.
  EXPECT_NE(status(), Status::Play);
  EXPECT_EQ(Controller().perksCount, 0);
  EXPECT_EQ(Controller().cycleCount, 1);
  EXPECT_FALSE(Controller().isBossGunsShowed);
}

TEST_F(BossOnlyTest, TheMenuInTheMiddleOfARunResetsTheMode) {
  Open(true);
  ASSERT_TRUE(PlayUntil([&] { return spawns.size() == 2; }, 400.0));
  ASSERT_GT(Controller().perksCount, 0);
  game::ProjectContext::GameStatus().SetStatus(Status::Menu);
  EXPECT_EQ(Controller().perksCount, 0);
  EXPECT_EQ(Controller().miniBossCount, 0);
  EXPECT_EQ(Controller().bossCount, 0);
  EXPECT_EQ(Controller().cycleCount, 1);
  EXPECT_FALSE(Controller().isWaitingGun);
}

TEST_F(BossOnlyTest, TheDevelopmentKeysDoNothingWithoutDebug) {
  Open(true);
  ASSERT_TRUE(PlayUntil([&] { return LiveBoss() != nullptr; }, 300.0));
  game::BossBase* boss = LiveBoss();
  // Far more hit points than the tank takes in the two frames of a key press.
  ASSERT_GT(boss->HP(), boss->MaxHP() * 0.5);
  PressKey(engine::KeyCode::Space);
  EXPECT_TRUE(boss->IsAlive());
  game::DebugTools::SetEnabled(true);
  PressKey(engine::KeyCode::Space);
  EXPECT_FALSE(boss->IsAlive());

  const game::UIBoss* warning = session->world().FindObjectOfType<game::UIBoss>();
  ASSERT_NE(warning, nullptr);
  ASSERT_TRUE(PlayUntil([&] { return !warning->IsBlinking(); }, 10.0));
  game::DebugTools::SetEnabled(false);
  PressKey(engine::KeyCode::A);
  EXPECT_FALSE(warning->IsBlinking()) << "A steers; it raises no false boss warning";
  game::DebugTools::SetEnabled(true);
  PressKey(engine::KeyCode::A);
  EXPECT_TRUE(warning->IsBlinking());
}

}  // namespace
}  // namespace app
