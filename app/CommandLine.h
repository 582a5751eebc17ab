#pragma once
// The command line of the brickfire program: the game's options, the `simulate` command with
// its own (see SimulateOptions.h), and the `events` command.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/SimulateOptions.h"
#include "engine/Time.h"
#include "services/mediation/MediationBehaviour.h"
#include "services/metrics/LocalMetricsService.h"

namespace app {

// The shortest headless frame: below it a float frame adds nothing to a long run's game time.
inline constexpr float MIN_DT = 1e-4f;
// A longer frame would be cut to the clock's longest without a word.
inline constexpr float MAX_DT = engine::MAXIMUM_DELTA_TIME;
// The longest headless run: game time (a double) still advances by MIN_DT frames up there.
inline constexpr double MAX_SECONDS = 1e9;

struct Options {
  bool help = false;
  bool headless = false;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  uint64_t seed = 1;
  float dt = 1.0f / 60.0f;  // the fixed frame of headless runs
  std::string dataDir;      // empty: the platform's data folder
  bool play = false;
  bool autoplay = false;  // a bot plays through the input state and the buttons
  std::string screenshot;  // the window draws --frames frames and writes the last here as a PNG
  bool fps = false;        // the window shows the frame rate in a corner
  // Only check the content folder (empty: the default one) and exit.
  std::optional<std::string> checkContent;
  services::mediation::MediationFaults ads;  // the faults the local ad service plays (--ads)
  bool offline = false;    // every ping fails: the game sees no internet
  bool debug = false;      // the development tools: tuning panels (F1), development keys
  bool logFile = false;    // the file logger copies the log into the data folder's Logs/
  bool panels = false;     // the tuning panels open at start (with --debug)
  std::string scene = "game";  // the scene after the start-up one: "game" or "boss-only"
  services::metrics::MetricsMode analytics = services::metrics::MetricsMode::On;  // --analytics
};

// `brickfire events`: the recorded analytics of a data folder.
struct EventsOptions {
  bool help = false;
  std::string dataDir;  // empty: the platform's data folder
  bool json = false;    // the lines as recorded
  bool follow = false;  // then new lines as they are written
};

struct ParseResult {
  Options options;
  std::optional<SimulateOptions> simulate;  // the command was `brickfire simulate`
  std::optional<EventsOptions> events;      // the command was `brickfire events`
  std::string error;  // empty when the command line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();
std::string EventsUsageText();

}  // namespace app
