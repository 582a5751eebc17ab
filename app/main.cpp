#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseCommandLine(arguments);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "brickfire: %s\n\n%s", parsed.error.c_str(), app::UsageText().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::printf("%s", app::UsageText().c_str());
    return 0;
  }
  if (!parsed.options.headless) {
    std::fprintf(stderr, "brickfire: the window is not available in this build; use --headless\n");
    return 2;
  }
  return app::RunHeadless(parsed.options);
}
