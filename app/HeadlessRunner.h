#pragma once

#include "app/CommandLine.h"

namespace app {

// Runs the game without a window on the fixed frame and prints the summary line.
// Returns the process exit code.
int RunHeadless(const Options& options);

}  // namespace app
