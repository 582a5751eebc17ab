// The command line on any bytes: arguments split at zero bytes. Whatever they are, options or
// one error, and options that pass keep their documented bounds.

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
  if (result.error.empty()) {
    const app::Options& options = result.options;
    if (!(options.dt >= app::MIN_DT && options.dt <= app::MAX_DT)) std::abort();
    if (options.seconds && !(*options.seconds >= 0 && *options.seconds <= app::MAX_SECONDS)) {
      std::abort();
    }
    if (options.frames && *options.frames < 0) std::abort();
  }
  return 0;
}
