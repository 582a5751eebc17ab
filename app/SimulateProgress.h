#pragma once
// The progress bar of `brickfire simulate` on the terminal: games done of all, games per
// second and the time left, redrawn in place. Says nothing when standard error is not a
// terminal, so logs and pipes get the report alone.

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace app {

class SimulateProgress {
 public:
  SimulateProgress(int64_t total, std::FILE* out = stderr);
  // `done` games of all are over; redrawn at most a few times a second.
  void Update(int64_t done);
  // Clears the bar's line.
  void Finish();

 private:
  int64_t _total;
  std::FILE* _out;
  bool _shown;  // the output is a terminal
  std::chrono::steady_clock::time_point _start;
  std::chrono::steady_clock::time_point _lastDrawn;
};

}  // namespace app
