// The command line on any bytes (the game's options and the simulate command's): arguments split
// at zero bytes. Whatever they are, options or one error, and options that pass keep their
// documented bounds.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments;
  std::string argument;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.push_back(std::move(argument));
      argument.clear();
    } else {
      argument.push_back(static_cast<char>(data[i]));
    }
  }
  if (size > 0) arguments.push_back(std::move(argument));
  const app::ParseResult result = app::ParseCommandLine(arguments);
  if (result.error.empty() && result.simulate) {
    // A simulation that passes has a range to play and somewhere to play it.
    const app::SimulateOptions& simulate = *result.simulate;
    if (simulate.firstLevel < 1 || simulate.lastLevel < simulate.firstLevel) std::abort();
    if (simulate.power.empty() || simulate.health.empty() || simulate.seeds < 1) std::abort();
    if (!(simulate.seconds > 0.0 && simulate.seconds <= app::MAX_SECONDS)) std::abort();
    if (simulate.jobs < 0 || simulate.out.empty() || !(simulate.coins >= 0.0)) std::abort();
  } else if (result.error.empty()) {
    const app::Options& options = result.options;
    if (!(options.dt >= app::MIN_DT && options.dt <= app::MAX_DT)) std::abort();
    if (options.seconds && !(*options.seconds >= 0 && *options.seconds <= app::MAX_SECONDS)) {
      std::abort();
    }
    if (options.frames && *options.frames < 0) std::abort();
  }
  return 0;
}
