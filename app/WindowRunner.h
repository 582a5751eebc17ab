#pragma once

#include "app/CommandLine.h"

namespace app {

// Plays the game in a window until it is closed (or Ctrl+C), on real time with the frame pacing
// the game asks for. With --screenshot, draws --frames frames on the fixed frame instead, writes
// the last one as a PNG and prints the summary line. Returns the process exit code.
int RunWindow(const Options& options);

}  // namespace app
