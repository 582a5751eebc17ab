/*
 * Parses the command line once and hands it to one runner, whose result becomes the exit code. The
 * simulate and events commands are settled first, each with its own usage text; the plain options
 * choose among the rest. In each branch an error is handled before help and ends with 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ContentCheckRunner.h"
#include "app/EventsCommand.h"
#include "app/HeadlessRunner.h"
#include "app/SimulateRunner.h"
#include "app/WindowModule.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseCommandLine(arguments);
  if (parsed.simulate) {
    if (!parsed.error.empty()) {
      std::fprintf(stderr, "brickfire simulate: %s\n\n%s", parsed.error.c_str(),
                   app::SimulateUsageText().c_str());
      return 2;
    }
    if (parsed.simulate->help) {
      std::printf("%s", app::SimulateUsageText().c_str());
      return 0;
    }
    return app::RunSimulate(*parsed.simulate);
  }
  if (parsed.events) {
    if (!parsed.error.empty()) {
      std::fprintf(stderr, "brickfire events: %s\n\n%s", parsed.error.c_str(),
                   app::EventsUsageText().c_str());
      return 2;
    }
    if (parsed.events->help) {
      std::printf("%s", app::EventsUsageText().c_str());
      return 0;
    }
    return app::RunEvents(*parsed.events);
  }
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "brickfire: %s\n\n%s", parsed.error.c_str(), app::UsageText().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::printf("%s", app::UsageText().c_str());
    return 0;
  }
  // The order settles options given together: a content check wins over headless, and a window is
  // what remains when neither is asked for.
  if (parsed.options.checkContent) return app::RunContentCheck(*parsed.options.checkContent);
  if (!parsed.options.headless) return app::RunWindowFromModule(parsed.options);
  return app::RunHeadless(parsed.options);
}
