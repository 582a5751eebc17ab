/*
 * Turns the program's arguments into a ParseResult for the game or for one of its subcommands,
 * simulate and events. Reading goes in two passes: CLI11 first splits the words into options and
 * values, then CommandLevel::Apply runs the rule of each option in the order given. A rule stores
 * its value and returns an empty string, or returns the error text that ends the reading. Options
 * that depend on each other are compared last, for the game alone, once each has been accepted by
 * itself.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include <CLI/CLI.hpp>

namespace app {
namespace {

// The whole text has to be the number: an empty text, "12x" and "+5" fail, and so does a value too
// large for 64 bits.
bool ParseInteger(const std::string& text, int64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// For an unsigned type from_chars takes no minus sign, so "-1" is refused and does not wrap to a
// huge value.
bool ParseUnsigned(const std::string& text, uint64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

bool ParseNumber(const std::string& text, double& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan", which would slip through or upset the range checks of
  // the callers.
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

}  // namespace

// The defaults and limits are typed into the text, so a change to MAX_SECONDS, MIN_DT or MAX_DT
// has to be made here as well, and in the messages of the rules.
std::string UsageText() {
  return "Usage: brickfire [options]\n"
         "\n"
         "Without options the game opens in a window.\n"
         "\n"
         "  --headless        run the game without a window and print a JSON summary line\n"
         "  --frames N        stop after N frames (headless, or with --screenshot)\n"
         "  --seconds S       stop after S seconds of game time, at most 1e9 (headless)\n"
         "  --seed N          seed of the random source (default 1)\n"
         "  --dt S            length of one headless frame in seconds, 0.0001 to 1/3 (default 1/60)\n"
         "  --play            start a run at once, as the menu's start button does\n"
         "  --autoplay        let a bot play from the menu with taps and drags: start, steer,\n"
         "                    pick perks, continue or replay, buy upgrades, next level\n"
         "  --data-dir DIR    keep saved data in DIR instead of the user's data folder\n"
         "  --screenshot FILE draw --frames frames in the window and write the last as a PNG\n"
         "  --fps             show the frame rate in a corner of the window\n"
         "  --ads LIST        how the local ad service behaves, modes joined with commas:\n"
         "                    ok (default), no-fill, fail-show, slow-load, reward-late,\n"
         "                    reward-never, reward-twice, expire, init-never, chaos\n"
         "  --offline         every ping fails: the game runs as without internet\n"
         "  --analytics MODE  on (default): record analytics events in analytics.jsonl in the\n"
         "                    data folder; off: record nothing; fail: the service refuses every\n"
         "                    event (the game keeps them queued)\n"
         "  --scene NAME      the scene to play: game (default) or boss-only, where perks,\n"
         "                    gun choices, two mini-bosses and the boss come without formations\n"
         "  --debug           the development tools: the tuning panels (F1 or the DEBUG button)\n"
         "                    and the development keys (A: boss warning, Space: kill the boss)\n"
         "  --panels          open the tuning panels at start (with --debug)\n"
         "  --log-file        copy the log into a file in the data folder's Logs/\n"
         "  --check-content [DIR]\n"
         "                    check every file of the content folder (default: the game's) and\n"
         "                    exit: 0 when it is sound, 1 with each fault listed\n"
         "  --help            show this text\n"
         "\n"
         "brickfire simulate [options] plays many autopilot games and prints the balance\n"
         "(brickfire simulate --help lists its options).\n"
         "brickfire events [options] prints the recorded analytics events\n"
         "(brickfire events --help lists its options).\n";
}

std::string EventsUsageText() {
  return "Usage: brickfire events [options]\n"
         "\n"
         "Prints the analytics events recorded in the data folder (analytics.jsonl and its rotated\n"
         "files), oldest first, as a table of time, event and parameters. A damaged line is shown\n"
         "as such and skipped.\n"
         "\n"
         "  --data-dir DIR    the data folder (default: the user's)\n"
         "  --json            print the recorded lines as they are\n"
         "  --follow          then print new events as a running game records them (Ctrl-C ends)\n"
         "  --help            show this text\n";
}

namespace {

using Flag = std::function<std::string()>;
using ValueFlag = std::function<std::string(const std::string&)>;

// One level of the command line (the game's, or a subcommand's) on CLI11: CLI11 splits the
// words into options and their values, and each option's value is then read by its own rule,
// in the order given, so the first thing wrong is the one reported.
class CommandLevel {
 public:
  explicit CommandLevel(CLI::App& app) : app_(app) {
    app_.set_help_flag();  // --help is an option like the others, with its own text
  }
  void Switch(const std::string& name, Flag flag) {
    // The pointer CLI11 hands back is the key by which Apply finds the rule again.
    CLI::Option* option = app_.add_flag(name)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    switches_.emplace(option, std::move(flag));
  }
  void Valued(const std::string& name, ValueFlag flag) {
    // Exactly one value is taken, so the word after it is read as a new one. TakeAll keeps the
    // value of every occurrence, which lets an option be repeated: each value goes through the
    // rule and the last one stands.
    CLI::Option* option = app_.add_option(name)->expected(1)->allow_extra_args(false)
                              ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    valued_.emplace(option, std::move(flag));
  }
  // Reads what CLI11 found, option by option in the order given.
  std::string Apply() const {
    // parse_order names an option once per occurrence, while its values sit in one list. In
    // "--seed 3 --headless --seed 7" the first --seed takes value 0, "3", and the second takes
    // value 1, "7".
    std::map<const CLI::Option*, size_t> seen;
    for (const CLI::Option* option : app_.parse_order()) {
      const size_t occurrence = seen[option]++;
      std::string error;
      // An option found in neither map, as --check-content is, passes without a rule;
      // ParseCommandLine reads that one itself.
      if (const auto flag = switches_.find(option); flag != switches_.end()) {
        error = flag->second();
      } else if (const auto value = valued_.find(option); value != valued_.end()) {
        error = value->second(option->results().at(occurrence));
      }
      // Rules that ran before the error have already stored their values, so the options are only
      // partly filled then.
      if (!error.empty()) return error;
    }
    return "";
  }

 private:
  CLI::App& app_;
  std::map<const CLI::Option*, Flag> switches_;
  std::map<const CLI::Option*, ValueFlag> valued_;
};

// CLI11's own complaints in this program's words.
std::string ParseErrorText(const CLI::App& app, const CLI::ParseError& error) {
  // The words CLI11 could not place are kept by the app, and the first of them is named.
  if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
    const std::vector<std::string> extras = app.remaining();
    return "unknown option \"" + (extras.empty() ? std::string() : extras.front()) + "\"";
  }
  const std::string what = error.what();
  // For a missing value CLI11's message opens with the option's name and a colon; the part before
  // the colon is kept, giving for example "--seed needs a value".
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) && what.rfind("--", 0) == 0) {
    return what.substr(0, what.find(':')) + " needs a value";
  }
  return what;
}

}  // namespace

// The rules registered here hold references to locals of this function, so they may run only
// before it returns, as they do through Apply.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
  ParseResult result;
  Options& options = result.options;
  CLI::App app("brickfire");
  CommandLevel game(app);
  // Makes the rule of a plain switch: it sets the given bool and cannot fail.
  const auto on = [](bool& value) {
    return [&value] {
      value = true;
      return std::string();
    };
  };
  game.Switch("--help", on(options.help));
  game.Switch("--headless", on(options.headless));
  game.Switch("--play", on(options.play));
  game.Switch("--autoplay", on(options.autoplay));
  game.Switch("--fps", on(options.fps));
  game.Switch("--offline", on(options.offline));
  game.Switch("--debug", on(options.debug));
  game.Switch("--panels", on(options.panels));
  game.Switch("--log-file", on(options.logFile));
  game.Valued("--scene", [&](const std::string& text) {
    if (text != "game" && text != "boss-only") return std::string("--scene needs game or boss-only, not \"") + text + "\"";
    options.scene = text;
    return std::string();
  });
  game.Valued("--frames", [&](const std::string& text) {
    int64_t frames = 0;
    // The number is read into a local and stored only when valid. 0 is accepted here; whether it
    // suits a screenshot is decided further down, when both options are known.
    if (!ParseInteger(text, frames) || frames < 0) return std::string("--frames needs a whole number of 0 or more, not \"") + text + "\"";
    options.frames = frames;
    return std::string();
  });
  game.Valued("--seconds", [&](const std::string& text) {
    double seconds = 0;
    if (!ParseNumber(text, seconds) || seconds < 0 || seconds > MAX_SECONDS) return std::string("--seconds needs a number from 0 to 1e9, not \"") + text + "\"";
    options.seconds = seconds;
    return std::string();
  });
  game.Valued("--seed", [&](const std::string& text) {
    if (!ParseUnsigned(text, options.seed)) return std::string("--seed needs a whole number of 0 or more, not \"") + text + "\"";
    return std::string();
  });
  game.Valued("--dt", [&](const std::string& text) {
    // Checked as the float the clock steps with: 1e-46 is a double above 0 but a float 0.
    double dt = 0;
    // A text that is no number becomes 0, which lies below MIN_DT, so the one range check covers
    // both cases.
    const float frame = ParseNumber(text, dt) ? static_cast<float>(dt) : 0.0f;
    if (!(frame >= MIN_DT && frame <= MAX_DT)) return std::string("--dt needs a number of seconds from 0.0001 to 1/3, not \"") + text + "\"";
    options.dt = frame;
    return std::string();
  });
  game.Valued("--screenshot", [&](const std::string& text) {
    if (text.empty()) return std::string("--screenshot needs a file name");
    options.screenshot = text;
    return std::string();
  });
  game.Valued("--ads", [&](const std::string& text) {
    std::string error;
    // Parse leaves its complaint in error, which is returned as it is; the options change only
    // when there is a result.
    if (auto faults = services::mediation::MediationFaults::Parse(text, error)) options.ads = *faults;
    return error;
  });
  game.Valued("--data-dir", [&](const std::string& text) {
    if (text.empty()) return std::string("--data-dir needs a folder");
    options.dataDir = text;
    return std::string();
  });
  game.Valued("--analytics", [&](const std::string& text) {
    using services::metrics::MetricsMode;
    const std::map<std::string, MetricsMode> modes{
        {"on", MetricsMode::On}, {"off", MetricsMode::Off}, {"fail", MetricsMode::Fail}};
    const auto mode = modes.find(text);
    if (mode == modes.end()) return std::string("--analytics needs on, off or fail, not \"") + text + "\"";
    options.analytics = mode->second;
    return std::string();
  });
  // The folder is optional: the default content folder when none follows.
  CLI::Option* checkContent = app.add_option("--check-content")->expected(0, 1)->allow_extra_args(false);

  CLI::App* simulateCommand = app.add_subcommand("simulate");
  CommandLevel simulate(*simulateCommand);
  SimulateOptions simulateOptions;
  simulate.Switch("--help", on(simulateOptions.help));
  // The names and the reading of the values both come from the simulate code, so a new option
  // there needs no change here.
  for (const std::string& name : SimulateValueOptions()) {
    // The name is copied into the rule because the rule runs after this loop has ended.
    simulate.Valued(name, [&simulateOptions, name](const std::string& text) {
      return ReadSimulateValue(name, text, simulateOptions);
    });
  }

  CLI::App* eventsCommand = app.add_subcommand("events");
  CommandLevel events(*eventsCommand);
  EventsOptions eventsOptions;
  events.Switch("--help", on(eventsOptions.help));
  events.Switch("--json", on(eventsOptions.json));
  events.Switch("--follow", on(eventsOptions.follow));
  // Separate from the game's --data-dir: each command level has its own options, even under the
  // same name.
  events.Valued("--data-dir", [&](const std::string& text) {
    if (text.empty()) return std::string("--data-dir needs a folder");
    eventsOptions.dataDir = text;
    return std::string();
  });

  // CLI11 reads the words from the back of the list.
  std::vector<std::string> words(arguments.rbegin(), arguments.rend());
  try {
    // This form of parse takes every word as an argument, so the caller has to leave out the
    // program's name.
    app.parse(words);
  } catch (const CLI::ParseError& error) {
    // The words left over and the message belong to the command that was being read, so a
    // subcommand that was reached is asked before the game.
    const CLI::App& failed = simulateCommand->parsed() ? *simulateCommand
                             : eventsCommand->parsed() ? *eventsCommand
                                                       : app;
    result.error = ParseErrorText(failed, error);
    // No rule has run yet, so these are the defaults; setting them still shows the caller which
    // command the error belongs to.
    if (simulateCommand->parsed()) result.simulate = simulateOptions;
    if (eventsCommand->parsed()) result.events = eventsOptions;
    return result;
  }
  if (eventsCommand->parsed()) {
    // Apply fills eventsOptions, so the copy into the result has to come after it. The same order
    // holds for simulate below.
    result.error = events.Apply();
    result.events = eventsOptions;
    return result;
  }
  if (simulateCommand->parsed()) {
    result.error = simulate.Apply();
    result.simulate = simulateOptions;
    return result;
  }
  result.error = game.Apply();
  // The comparisons below take each value as valid, so a faulty option ends the reading first.
  if (!result.error.empty()) return result;
  if (checkContent->count() > 0) {
    // Without a folder the option is stored as an empty text; when it was not given at all,
    // checkContent is left untouched.
    options.checkContent = checkContent->results().empty() ? std::string() : checkContent->results().back();
  }
  const bool screenshot = !options.screenshot.empty();
  // The checks form one chain, so only the first conflict is reported.
  if (options.headless && (screenshot || options.fps)) {
    result.error = "--screenshot and --fps draw in the window; leave out --headless";
  } else if (!options.headless && (options.seconds || (options.frames && !screenshot))) {
    result.error = "--frames and --seconds need --headless (--frames also goes with --screenshot)";
  } else if (screenshot && options.frames.value_or(1) < 1) {
    result.error = "--screenshot needs --frames of 1 or more";
  } else if (options.panels && !options.debug) {
    result.error = "--panels opens the tuning panels of --debug; add --debug";
  }
  return result;
}

}  // namespace app
