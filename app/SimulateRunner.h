#pragma once
// `brickfire simulate`: plays every game of the chosen range (each level, each start, each
// seed), several at once in threads of this process, one world each, and prints the balance
// report and writes its CSV and chart. The report depends on the games alone, never on how
// many ran at once.

#include <vector>

#include "app/BalanceGame.h"
#include "app/SimulateOptions.h"

namespace app {

// The games of the range in the report's order: by level, then start, then seed.
std::vector<BalanceGameSettings> BalanceGames(const SimulateOptions& options);

// 0 when the report was printed and written; 1 when the output folder cannot be written.
int RunSimulate(const SimulateOptions& options);

}  // namespace app
