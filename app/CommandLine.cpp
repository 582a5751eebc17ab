/*
 * Turns the program's arguments into Options, or into one error text. ParseCommandLine looks each
 * argument up in a table of plain switches and a table of options with a value, whose handlers
 * check the text and write straight into the result. An empty string from a handler means success.
 * Rules about options that exclude or need each other are checked after the loop, so the order on
 * the command line does not matter to them.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace app {
namespace {

// The whole text must be the number: from_chars stops at the first character that does not fit, so
// 12x fails on the end check. Leading spaces and a plus sign are refused, and a number too large
// for the type gives an error code.
bool ParseInteger(const std::string& text, int64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// For an unsigned type from_chars takes no minus sign, so -1 is refused rather than wrapped to a
// huge number.
bool ParseUnsigned(const std::string& text, uint64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// from_chars reads inf and nan as numbers, so the finite check is what keeps them out.
bool ParseNumber(const std::string& text, double& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

}  // namespace

std::string UsageText() {
  return "Usage: brickfire [options]\n"
         "\n"
         "Without options the game opens in a window.\n"
         "\n"
         "  --headless        run the game without a window and print a JSON summary line\n"
         "  --frames N        stop after N frames (headless, or with --screenshot)\n"
         "  --seconds S       stop after S seconds of game time, at most 1e9 (headless)\n"
         "  --seed N          seed of the random source (default 1)\n"
         "  --dt S            length of one headless frame in seconds, 0.0001 to 1 (default 1/60)\n"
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
         "  --check-content [DIR]\n"
         "                    check every file of the content folder (default: the game's) and\n"
         "                    exit: 0 when it is sound, 1 with each fault listed\n"
         "  --help            show this text\n";
}

// On an error the options read so far stay in the result, so a caller must look at `error` before
// using them. An option given twice keeps its last value.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
  ParseResult result;
  Options& options = result.options;
  using Flag = std::function<std::string()>;
  // The handlers hold references to the local result, so the tables must not outlive this call.
  const std::map<std::string, Flag> switches{
      {"--help", [&] { options.help = true; return std::string(); }},
      {"--headless", [&] { options.headless = true; return std::string(); }},
      {"--play", [&] { options.play = true; return std::string(); }},
      {"--autoplay", [&] { options.autoplay = true; return std::string(); }},
      {"--fps", [&] { options.fps = true; return std::string(); }},
      {"--offline", [&] { options.offline = true; return std::string(); }},
  };
  using ValueFlag = std::function<std::string(const std::string&)>;
  const std::map<std::string, ValueFlag> valued{
      {"--frames",
       [&](const std::string& text) {
         int64_t frames = 0;
         // Zero passes here, as a headless run may have no frames; a screenshot's need for at
         // least one is checked at the end.
         if (!ParseInteger(text, frames) || frames < 0) return std::string("--frames needs a whole number of 0 or more, not \"") + text + "\"";
         options.frames = frames;
         return std::string();
       }},
      {"--seconds",
       [&](const std::string& text) {
         double seconds = 0;
         if (!ParseNumber(text, seconds) || seconds < 0 || seconds > MAX_SECONDS) return std::string("--seconds needs a number from 0 to 1e9, not \"") + text + "\"";
         options.seconds = seconds;
         return std::string();
       }},
      {"--seed",
       [&](const std::string& text) {
         // The number goes straight into options.seed, so a text such as 12x can change the seed
         // before it is refused; the error then ends the parse.
         if (!ParseUnsigned(text, options.seed)) return std::string("--seed needs a whole number of 0 or more, not \"") + text + "\"";
         return std::string();
       }},
      {"--dt",
       [&](const std::string& text) {
         // Checked as the float the clock steps with: 1e-46 is a double above 0 but a float 0.
         double dt = 0;
         // A text that is no number becomes 0, which lies below MIN_DT, so the one range check
         // refuses it as well.
         const float frame = ParseNumber(text, dt) ? static_cast<float>(dt) : 0.0f;
         if (!(frame >= MIN_DT && frame <= MAX_DT)) return std::string("--dt needs a number of seconds from 0.0001 to 1, not \"") + text + "\"";
         options.dt = frame;
         return std::string();
       }},
      {"--screenshot",
       [&](const std::string& text) {
         if (text.empty()) return std::string("--screenshot needs a file name");
         options.screenshot = text;
         return std::string();
       }},
      {"--ads",
       [&](const std::string& text) {
         std::string error;
         // The faults are stored only when the list parses; the text Parse leaves in `error`
         // decides whether the option counts as failed.
         if (auto faults = services::mediation::MediationFaults::Parse(text, error)) {
           options.ads = *faults;
         }
         return error;
       }},
      {"--data-dir",
       [&](const std::string& text) {
         if (text.empty()) return std::string("--data-dir needs a folder");
         options.dataDir = text;
         return std::string();
       }},
  };

  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--check-content") {
      // The folder is optional: the default content folder when none follows.
      const bool folderGiven = i + 1 < arguments.size() && arguments[i + 1].rfind("--", 0) != 0;
      // Another option may follow directly: in --check-content --offline the folder stays empty
      // and --offline is read on the next turn. A folder that is given is stepped over here.
      options.checkContent = folderGiven ? arguments[++i] : std::string();
    } else if (const auto flag = switches.find(argument); flag != switches.end()) {
      result.error = flag->second();
    } else if (const auto flag = valued.find(argument); flag != valued.end()) {
      if (i + 1 >= arguments.size()) {
        result.error = argument + " needs a value";
      } else {
        // The next argument is taken as the value even when it starts with a dash, so --seconds -5
        // gets the message about its range and not one about an unknown option.
        result.error = flag->second(arguments[++i]);
      }
    } else {
      result.error = "unknown option \"" + argument + "\"";
    }
    // The first error ends the parse, so the user sees one message at a time.
    if (!result.error.empty()) return result;
  }
  const bool screenshot = !options.screenshot.empty();
  if (options.headless && (screenshot || options.fps)) {
    result.error = "--screenshot and --fps draw in the window; leave out --headless";
  } else if (!options.headless && (options.seconds || (options.frames && !screenshot))) {
    // Presence counts here, not the value: --seconds 0 also needs --headless.
    result.error = "--frames and --seconds need --headless (--frames also goes with --screenshot)";
  } else if (screenshot && options.frames.value_or(1) < 1) {
    // Without --frames the count is taken as 1, so --screenshot alone passes.
    result.error = "--screenshot needs --frames of 1 or more";
  }
  return result;
}

}  // namespace app
