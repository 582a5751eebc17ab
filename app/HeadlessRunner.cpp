#include "app/HeadlessRunner.h"

#include <csignal>
#include <cstdio>

#include "app/GameSession.h"
#include "app/WindowModule.h"
#include "engine/Input.h"

namespace app {
namespace {

volatile std::sig_atomic_t interrupted = 0;

// Only sets a flag, as little else is allowed in a signal handler; the loop tests it between
// frames, so an interrupted run still prints its summary.
void OnInterrupt(int) { interrupted = 1; }

}  // namespace

int RunHeadless(const Options& options) {
  // The window library only for the platform's data folder, when none is given.
  const DesktopServices* desktop = options.dataDir.empty() ? DesktopServicesFromModule() : nullptr;
  GameSession session(SessionSettingsFor(options, false, desktop));
  if (!session.Start()) return 1;
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);

  // Without a limit a headless run plays one frame, so that it always ends.
  const int64_t frameLimit = options.frames.value_or(options.seconds ? INT64_MAX : 1);
  const double timeLimit = options.seconds.value_or(1e300);
  while (!interrupted && session.healthy() &&
         static_cast<int64_t>(session.world().clock().frameCount) < frameLimit &&
         session.world().clock().time < timeLimit) {
    session.Step(options.dt);
    engine::Input::EndFrame();
  }
  std::printf("%s\n", session.SummaryJson().c_str());
  std::fflush(stdout);
  return session.healthy() ? 0 : 1;
}

}  // namespace app
