// Plays what `brickfire --headless --play --autoplay --seconds S --seed N` plays and marks its
// frames in play for callgrind, which counts their instructions (scripts/bench runs it under
// callgrind with collection off at the start and reads the dumps). A frame is in play from the
// first formation of a run on while the status is Play, as the allocation benchmark counts
// them; only those frames are collected, so start-up, scene loads and the screens between runs
// stay out. Two passes over the same deterministic run:
//
//   autoplay_frames --seed N --seconds S
//     one dump per window of 60 frames in play ("window W frame F", F the frame count of its
//     last frame), and a line "time F SECONDS" per frame in play: under valgrind the time of a
//     frame follows its instructions closely enough to tell, with its window's count, which
//     frames are worth a count of their own, never to stand for one;
//   autoplay_frames --seed N --seconds S --frames-file FILE
//     one dump per frame F listed in FILE (one a line), named "frame F", nothing else
//     collected: a dump costs as much as a few hundred frames, so frames are dumped one by one
//     only where the first pass saw a peak.
//
// The summary line of the run comes last on stdout, its hash equal to the headless runner's.
// Outside valgrind the requests do nothing.

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <set>
#include <string>

#include "app/GameSession.h"
#include "bench/BenchGame.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/battlefield/Generator.h"
#include "game/frame/ProjectContext.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int WINDOW_FRAMES = 60;  // one second of play

struct DriverOptions {
  uint64_t seed = 1;
  double seconds = 300.0;
  bool byFrame = false;       // a dump per listed frame, not per window
  std::set<uint64_t> frames;
};

bool ParseDriverOptions(int argc, char** argv, DriverOptions& options) {
  if (argc % 2 != 1) return false;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const char* value = argv[i + 1];
    if (name == "--seed") {
      options.seed = std::strtoull(value, nullptr, 10);
    } else if (name == "--seconds") {
      options.seconds = std::strtod(value, nullptr);
    } else if (name == "--frames-file") {
      std::ifstream list(value);
      if (!list) return false;
      options.byFrame = true;
      for (uint64_t frame = 0; list >> frame;) options.frames.insert(frame);
    } else {
      return false;
    }
  }
  return true;
}

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void Dump(const std::string& name) { CALLGRIND_DUMP_STATS_AT(name.c_str()); }

}  // namespace

int main(int argc, char** argv) {
  DriverOptions options;
  if (!ParseDriverOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: autoplay_frames [--seed N] [--seconds S] [--frames-file FILE]\n");
    return 2;
  }
  bench::BenchGame game(options.seed, true);
  app::GameSession& session = game.session();
  if (!session.Start()) return 1;
  const bench::InPlay inPlayNow;

  const bool byFrame = options.byFrame;
  int64_t playFrames = 0;
  const engine::Clock& clock = session.world().clock();
  while (session.healthy() && clock.time < options.seconds) {
    const bool playing = inPlayNow.Now();
    const uint64_t frame = clock.frameCount + 1;  // as counted once it has been played
    const bool collected = playing && (!byFrame || options.frames.contains(frame));
    const double start = ThreadSeconds();
    if (collected) CALLGRIND_TOGGLE_COLLECT;
    session.Step(FRAME);
    engine::Input::EndFrame();
    if (collected) CALLGRIND_TOGGLE_COLLECT;
    if (!playing) continue;
    if (byFrame) {
      if (collected) Dump("frame " + std::to_string(frame));
      continue;
    }
    std::printf("time %llu %.9f\n", static_cast<unsigned long long>(frame), ThreadSeconds() - start);
    if (++playFrames % WINDOW_FRAMES == 0) {
      Dump("window " + std::to_string(playFrames / WINDOW_FRAMES - 1) + " frame " +
           std::to_string(frame));
    }
  }
  std::printf("%s\n", session.SummaryJson().c_str());
  return session.healthy() ? 0 : 1;
}
