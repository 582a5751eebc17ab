// The log and the device culture are one per game: two games in one process, stepped in turn on
// one thread or at once on two, each hear only their own lines, count only their own errors and
// keep their own culture; and lines logged with no world go where engine/Log.h says.

#include <gtest/gtest.h>

#include <barrier>
#include <string>
#include <thread>
#include <vector>

#include "engine/Culture.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "tests/support/TestSupport.h"

namespace engine {
namespace {

// What one game's frame saw of its log and culture.
struct LoggedFrame {
  int64_t errorCount;
  std::string culture;
};

// Logs an error naming its game every frame and notes what the game sees afterwards.
class LoggingGame final : public Component {
 public:
  std::string name;
  std::vector<LoggedFrame> frames;

 protected:
  void Update() override {
    Debug::LogError(name);
    frames.push_back({Debug::ErrorCount(), CultureInfo::Current().name});
  }
};

// A game in a world of its own, with a device of the given culture and a capture of its log.
struct LoggingWorld {
  explicit LoggingWorld(const std::string& name, const char* culture) {
    CultureInfo::SetCurrent(*CultureInfo::Find(culture));
    game = world.CreateGameObject(name)->AddComponent<LoggingGame>();
    game->name = name;
  }

  World world;  // current from here on, until a newer one is made
  testing_support::LogCapture log;
  LoggingGame* game = nullptr;
};

// Checks that the game heard its own lines only, counted them from one, and kept its culture.
void ExpectOnlyItsOwn(const LoggingWorld& game, const char* culture, int frames) {
  EXPECT_EQ(game.log.Errors(), std::vector<std::string>(frames, game.game->name));
  ASSERT_EQ(game.game->frames.size(), static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    EXPECT_EQ(game.game->frames[i].errorCount, i + 1) << game.game->name << " frame " << i;
    EXPECT_EQ(game.game->frames[i].culture, culture) << game.game->name << " frame " << i;
  }
}

TEST(LogTest, TwoGamesSteppedInTurnKeepTheirOwnLogAndCulture) {
  LoggingWorld first("first", "de-DE");
  LoggingWorld second("second", "fr-FR");
  for (int frame = 0; frame < 3; ++frame) {
    first.world.Step(1.0f / 60.0f);
    second.world.Step(1.0f / 60.0f);
  }
  first.world.Step(1.0f / 60.0f);
  ExpectOnlyItsOwn(first, "de-DE", 4);
  ExpectOnlyItsOwn(second, "fr-FR", 3);
}

TEST(LogTest, TwoGamesOnTwoThreadsAtOnceKeepTheirOwnLogAndCulture) {
  constexpr int FRAMES = 50;
  // Both worlds exist before either steps, and they step frame by frame together.
  std::barrier lockstep(2);
  auto play = [&](const char* name, const char* culture) {
    LoggingWorld game(name, culture);
    for (int frame = 0; frame < FRAMES; ++frame) {
      lockstep.arrive_and_wait();
      game.world.Step(1.0f / 60.0f);
    }
    lockstep.arrive_and_wait();
    ExpectOnlyItsOwn(game, culture, FRAMES);
  };
  std::thread first(play, "first", "en-GB");
  std::thread second(play, "second", "ja-JP");
  first.join();
  second.join();
}

TEST(LogTest, LinesBeforeTheWorldCountInItAndLinesOfAWorkerReachNoGame) {
  // Before any world on this thread: the thread's own log, which the first world takes over.
  testing_support::LogCapture startUp;
  const int64_t before = Debug::ErrorCount();
  Debug::LogError("start-up");
  int64_t errorsInGame = 0;
  std::vector<std::string> heardOnWorker;
  {
    World world;
    // A worker has no world: its line stays in its own thread's log.
    std::thread worker([&heardOnWorker] {
      testing_support::LogCapture own;
      Debug::LogError("worker");
      heardOnWorker = own.Errors();
    });
    worker.join();
    Debug::LogError("in play");
    errorsInGame = Debug::ErrorCount();
  }
  EXPECT_EQ(startUp.Errors(), (std::vector<std::string>{"start-up", "in play"}));
  EXPECT_EQ(errorsInGame, before + 2);
  EXPECT_EQ(heardOnWorker, std::vector<std::string>{"worker"});
  // The next game starts with a log of its own.
  World next;
  EXPECT_EQ(Debug::ErrorCount(), 0);
}

}  // namespace
}  // namespace engine
