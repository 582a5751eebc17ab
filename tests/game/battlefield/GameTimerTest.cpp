/*
 * Checks how play time is counted and how block hit points grow with it and with the level. The
 * fixture puts a Generator and a GameTimer on the field; the tests then steer the shared game
 * status and pause state, step whole frames and read the static play time or a hit-point model.
 * Time moves only in Play and unpaused, so a test that needs it to run sets Play before it steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Culture.h"
#include "game/battlefield/GameTimer.h"
#include "game/battlefield/GenerationBlockHPLevels.h"
#include "game/battlefield/Generator.h"
#include "tests/game/battlefield/BattlefieldFixture.h"

namespace game::testing {
namespace {

// A generator with nothing to spawn stays in its opening run, where play time counts.
class GameTimerTest : public BattlefieldFixture {
 protected:
  GameTimerTest() {
    generator = Add<Generator>("Generator", {{"_dontDestroyOnLoad", false}});
    timer = Add<GameTimer>("Timer", {{"_dontDestroyOnLoad", false}});
  }

  // Rounds to the nearest frame, since the float division can land just under a whole number and a
  // plain cast would then lose a frame.
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / DT))); }

  Generator* generator = nullptr;
  GameTimer* timer = nullptr;
};

TEST_F(GameTimerTest, HitPointsGrowByLevel) {
  GenerationBlockHPLevels model;
  EXPECT_EQ(model.CalcHP(1.0), 0.0) << "before the first level start";
  model.StartLevel();
  EXPECT_EQ(model.CalcHP(1.0), 100.0);
  EXPECT_EQ(model.CalcHP(0.5), 50.0);
  ProjectContext::Storage().SetLevel(3);
  EXPECT_EQ(model.CalcHP(1.0), 100.0) << "the level is read at the level start";
  model.StartLevel();
  // Each level triples the base: level 3 gives 100 × 3^2 = 900. Play time is still 0 here, so it
  // adds no growth.
  EXPECT_EQ(model.CalcHP(1.0), 900.0);
  EXPECT_EQ(GenerationBlockHPLevels::Level(), 3);
}

TEST_F(GameTimerTest, HitPointsGrowWithCountedPlayTime) {
  Status().SetStatus(GameStatus::Status::Play);
  Seconds(35.0f);
  EXPECT_NEAR(GameTimer::TimePlay(), 35.0f, 1e-3);
  EXPECT_NEAR(generator->GenerationBlockHP().CalcHP(1.0), 100.0 * std::pow(1.02, 35.0), 1e-2);
  EXPECT_NEAR(generator->GenerationBlockHP().CalcHP(1.0), 199.99, 1e-2);
}

TEST_F(GameTimerTest, PlayTimeStandsStillInTheMenuAndWhilePaused) {
  Seconds(2.0f);
  EXPECT_EQ(GameTimer::TimePlay(), 0.0f) << "the menu";
  Status().SetStatus(GameStatus::Status::Play);
  Seconds(1.0f);
  SetPaused(true);
  Seconds(3.0f);
  EXPECT_NEAR(GameTimer::TimePlay(), 1.0f, 1e-3);
  SetPaused(false);
  Seconds(1.0f);
  EXPECT_NEAR(GameTimer::TimePlay(), 2.0f, 1e-3);
  Status().SetStatus(GameStatus::Status::Lose);
  Seconds(1.0f);
  EXPECT_NEAR(GameTimer::TimePlay(), 2.0f, 1e-3);
}

TEST_F(GameTimerTest, ANewLevelStartsTheTimerAgain) {
  Status().SetStatus(GameStatus::Status::Play);
  Seconds(1.0f);
  Status().SetStatus(GameStatus::Status::Win);
  Status().SetStatus(GameStatus::Status::Menu);  // NextLevelE
  EXPECT_EQ(GameTimer::TimePlay(), 0.0f);
  Status().SetStatus(GameStatus::Status::Play);
  Seconds(1.0f);
  timer->IncreaseTimer(40.0f);
  // After a second of play the timer reads 40 and not 41: the argument replaces the count.
  EXPECT_EQ(GameTimer::TimePlay(), 40.0f);
  Status().SetStatus(GameStatus::Status::Menu);
  Status().SetStatus(GameStatus::Status::Play);  // StartNewGameE
  EXPECT_EQ(GameTimer::TimePlay(), 0.0f);
}

TEST_F(GameTimerTest, TheArmedCheckPausesAfter2Point4SecondsOfPlay) {
  Status().SetStatus(GameStatus::Status::Play);
  timer->StartTimer();
  Seconds(2.3f);
  EXPECT_FALSE(ProjectContext::PauseManager().IsPaused());
  Seconds(0.2f);
  EXPECT_TRUE(ProjectContext::PauseManager().IsPaused());
  const float stopped = GameTimer::TimePlay();
  SetPaused(false);
  // The play time is already past the limit, so one unpaused frame both adds to it and pauses
  // again.
  Frame();
  EXPECT_TRUE(ProjectContext::PauseManager().IsPaused()) << "the check stays armed";
  EXPECT_GT(GameTimer::TimePlay(), stopped);
}

TEST_F(GameTimerTest, TheSettingDescribesTheModelInTheDevicesCulture) {
  Status().SetStatus(GameStatus::Status::Play);
  Seconds(2.5f);
  IGenerationBlockHP& model = generator->GenerationBlockHP();
  engine::CultureInfo::SetCurrent(engine::CultureInfo::Invariant());
  // 1.02^2.5 is about 1.0508, so 105.08 shows as 105.1 with its one decimal.
  EXPECT_EQ(model.GetSetting(),
            "Levels. \r\nLevel:1 \r\nbaseBlockHP:100 \r\ndifficultyReduction:1.02 \r\n"
            "TimePlay 2.5 \r\nHP = 100 * 3^0 * 1.02 ^ 2.5 = 105.1");
  engine::CultureInfo::SetCurrent(*engine::CultureInfo::Find("de-DE"));
  EXPECT_EQ(model.GetSetting(),
            "Levels. \r\nLevel:1 \r\nbaseBlockHP:100 \r\ndifficultyReduction:1,02 \r\n"
            "TimePlay 2,5 \r\nHP = 100 * 3^0 * 1,02 ^ 2,5 = 105,1");
}

}  // namespace
}  // namespace game::testing
