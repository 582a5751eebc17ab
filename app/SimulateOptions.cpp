/*
 * Reads the values of the simulate command's options, one option per call, and holds its help
 * text. ReadSimulateValue picks the branch by option name, parses the text, checks its range and
 * stores it; the returned string is empty on success and otherwise the message to show. The range
 * limits come partly from the game's own level constants, while the messages and the help text
 * spell their numbers out, so these have to be changed together.
 */
#include "app/SimulateOptions.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "app/CommandLine.h"
#include "game/combat/PlayerCharacteristic.h"
#include "game/frame/GameStorage.h"

namespace app {
namespace {

// Serves integers and doubles alike; "whole" means that the entire text must be used up. "12x"
// returns false although `value` already holds 12, so callers must not use the value after a
// failure.
template <class T>
bool ReadWhole(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// "0,5,10": whole numbers from 0 to `max`, at least one.
bool ReadLevelList(const std::string& text, int32_t max, std::vector<int32_t>& levels) {
  // Collected apart, so that `levels` keeps its old content when a later item is bad.
  std::vector<int32_t> read;
  size_t begin = 0;
  while (true) {
    const size_t comma = text.find(',', begin);
    const std::string_view item =
        std::string_view(text).substr(begin, comma == std::string::npos ? std::string::npos : comma - begin);
    int32_t level = 0;
    // An empty item fails to parse, which refuses "", "5," and "1,,2" without a test of their own.
    if (!ReadWhole(item, level) || level < 0 || level > max) return false;
    read.push_back(level);
    if (comma == std::string::npos) break;
    // For "0,5,10" the items begin at 0, 2 and 4; the last has no comma after it and ends the
    // loop.
    begin = comma + 1;
  }
  levels = std::move(read);
  return true;
}

}  // namespace

// A name listed here needs a branch in ReadSimulateValue, which returns the empty string of
// success for a name it does not know. --help takes no value and so is absent.
const std::vector<std::string>& SimulateValueOptions() {
  static const std::vector<std::string> names{"--levels", "--power", "--health", "--coins",
                                              "--shop",   "--seeds", "--seed",   "--seconds",
                                              "--ads",    "--jobs",  "--out"};
  return names;
}

std::string ReadSimulateValue(const std::string& option, const std::string& text,
                              SimulateOptions& options) {
  // For example, --shop with "yes" gives: --shop needs auto or never, not "yes".
  const auto wrong = [&](const char* need) {
    return option + " needs " + need + ", not \"" + text + "\"";
  };
  constexpr int32_t MAX_LEVEL = game::GameStorage::Stat::MAX_LEVEL;
  if (option == "--levels") {
    const size_t dash = text.find('-');
    int32_t first = 0;
    int32_t last = 0;
    // "3-7" gives 3 and 7. A single level such as "5" is a range of one: the comma expression
    // copies it to `last` once it has been read. "-3" is refused, since the part before its dash
    // is empty.
    const bool read = dash == std::string::npos
                          ? ReadWhole(std::string_view(text), first) && (last = first, true)
                          : ReadWhole(std::string_view(text).substr(0, dash), first) &&
                                ReadWhole(std::string_view(text).substr(dash + 1), last);
    if (!read || first < 1 || last < first || last > MAX_LEVEL) {
      return wrong("levels A-B from 1 to 500 with A at most B");
    }
    options.firstLevel = first;
    options.lastLevel = last;
  } else if (option == "--power" || option == "--health") {
    // Bought upgrades have their own upper limit, separate from the one for game levels above.
    const int32_t max = game::PlayerCharacteristic::Stat::MAX_LEVEL;
    if (!ReadLevelList(text, max, option == "--power" ? options.power : options.health)) {
      return wrong("upgrade levels from 0 to 200, joined with commas");
    }
  } else if (option == "--coins") {
    double coins = 0.0;
    // from_chars accepts "inf" and "nan" for a double, hence the test for a finite number.
    if (!ReadWhole(std::string_view(text), coins) || !std::isfinite(coins) || coins < 0.0) {
      return wrong("a number of coins of 0 or more");
    }
    options.coins = coins;
  } else if (option == "--shop") {
    if (text != "auto" && text != "never") return wrong("auto or never");
    options.shop = text == "auto";
  } else if (option == "--seeds") {
    if (!ReadWhole(std::string_view(text), options.seeds) || options.seeds < 1 ||
        options.seeds > 1'000'000) {
      return wrong("a number of games from 1 to 1000000");
    }
  } else if (option == "--seed") {
    // The seed is unsigned, so a minus sign already fails to parse and no range test is needed.
    if (!ReadWhole(std::string_view(text), options.firstSeed)) return wrong("a whole number of 0 or more");
  } else if (option == "--seconds") {
    double seconds = 0.0;
    // Written as a negated range so that "nan" is refused too: each comparison with it is false.
    // Infinity fails the upper bound.
    if (!ReadWhole(std::string_view(text), seconds) || !(seconds > 0.0 && seconds <= MAX_SECONDS)) {
      return wrong("a number of seconds above 0, at most 1e9");
    }
    options.seconds = seconds;
  } else if (option == "--ads") {
    // The parser's own message is passed on in place of one from `wrong`, and without a result the
    // former faults stay.
    std::string error;
    if (auto faults = services::mediation::MediationFaults::Parse(text, error)) options.ads = *faults;
    return error;
  } else if (option == "--jobs") {
    if (!ReadWhole(std::string_view(text), options.jobs) || options.jobs < 1 || options.jobs > 1024) {
      return wrong("a number of threads from 1 to 1024");
    }
  } else if (option == "--out") {
    if (text.empty()) return "--out needs a folder";
    options.out = text;
  }
  return "";
}

// The defaults named here repeat the initial values in SimulateOptions, so a change to one needs
// the same change in the other.
std::string SimulateUsageText() {
  return "Usage: brickfire simulate [options]\n"
         "\n"
         "Plays many autopilot games from a chosen start, each headless in a data folder of its\n"
         "own (the player's saved data is not touched), and prints the balance: one row per\n"
         "level and start. The same table goes to DIR/balance.csv, and a chart of the win share\n"
         "and the time to win per level to DIR/balance.svg and DIR/balance.png.\n"
         "\n"
         "  --levels A-B      play each level from A to B in turn (default 1-1)\n"
         "  --power P         bought power levels; a list such as 0,5,10 runs each (default 0)\n"
         "  --health H        bought health levels, the same way (default 0)\n"
         "  --coins C         the coin balance each game starts with (default 0)\n"
         "  --shop MODE       auto: the bot buys upgrades; never: it buys none (default auto)\n"
         "  --seeds N         games per level and start, seeds from --seed on (default 10)\n"
         "  --seed N          the first seed (default 1)\n"
         "  --seconds S       a game ends at its level's win or after S seconds of game time\n"
         "                    (default 600)\n"
         "  --ads LIST        how the local ad service behaves (as for brickfire --ads)\n"
         "  --jobs J          games at once, each in a thread of its own (default: the cores)\n"
         "  --out DIR         where the CSV and the chart go (default balance)\n"
         "  --help            show this text\n"
         "\n"
         "The report is the same for the same options, whatever --jobs. Flags under the table:\n"
         "no status change for 300 s, a purchase that gained nothing, 3 or more deaths per win,\n"
         "no death at all over the whole range.\n";
}

}  // namespace app
