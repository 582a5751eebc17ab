// Two games in one process share nothing: each world keeps its own input, screen, layers,
// preferences, events and singletons, so two games stepped at once in two threads end exactly as
// they do one after the other.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "app/GameSession.h"
#include "engine/Input.h"
#include "tests/support/TestSupport.h"

namespace app {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int FRAMES = 60 * 60;  // a minute of play: formations come, are shot at and pass

std::string PlayOneMinute(uint64_t seed) {
  testing_support::LogCapture quiet;  // the session's world takes it over
  testing_support::TempFolder data;
  GameSession session({seed, data.path(), true, true, {}, false, false});
  if (!session.Start()) return "the start-up scene did not load";
  for (int i = 0; i < FRAMES && session.healthy(); ++i) {
    session.Step(FRAME);
    engine::Input::EndFrame();
  }
  return session.SummaryJson();
}

TEST(ParallelSessionsTest, TwoGamesInTwoThreadsEndAsTheyDoOneAfterTheOther) {
  const std::string first = PlayOneMinute(1);
  const std::string second = PlayOneMinute(2);
  ASSERT_NE(first, second) << "the seeds should give different games";

  std::string firstInThread;
  std::string secondInThread;
  std::thread a([&] { firstInThread = PlayOneMinute(1); });
  std::thread b([&] { secondInThread = PlayOneMinute(2); });
  a.join();
  b.join();
  EXPECT_EQ(firstInThread, first);
  EXPECT_EQ(secondInThread, second);
}

}  // namespace
}  // namespace app
