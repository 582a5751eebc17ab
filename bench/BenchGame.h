#pragma once
// What the benchmarks share: a headless game with its log kept quiet and its saved data in a
// folder of its own, and the test of whether a frame is one "in play" (status Play, from a run's
// first formation on), the frames whose cost and allocations the budgets speak of.

#include <cstdint>

#include "app/GameSession.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "game/battlefield/Generator.h"
#include "game/frame/GameStatus.h"
#include "game/frame/ProjectContext.h"
#include "tests/support/TestSupport.h"

namespace bench {

class BenchGame {
 public:
  BenchGame(uint64_t seed, bool autoplay)
      : session_({seed, data_.path(), true, autoplay, {}, false, false}) {}

  app::GameSession& session() { return session_; }

 private:
  // Muted before the session's world is made, which takes the mute over.
  engine::Subscription quiet_ = engine::Debug::MuteEcho();
  testing_support::TempFolder data_;
  app::GameSession session_;
};

// Follows the runs of a game: a frame is in play once the run's first formation came.
class InPlay {
 public:
  InPlay()
      : onRun_(game::GameStatus::PreStartNewGameE.Subscribe([this] { formationSeen_ = false; })),
        onSpawn_(game::Generator::OnSpawnFigureEvent.Subscribe(
            [this](game::Generator::Status) { formationSeen_ = true; })) {}
  InPlay(const InPlay&) = delete;  // its subscriptions tell this one
  InPlay& operator=(const InPlay&) = delete;

  // Whether the frame about to be stepped is one in play.
  bool Now() const {
    return formationSeen_ && game::ProjectContext::GameStatus().CurrentStatus() ==
                                 game::GameStatus::Status::Play;
  }

 private:
  bool formationSeen_ = false;  // in this run
  engine::Subscription onRun_;
  engine::Subscription onSpawn_;
};

}  // namespace bench
