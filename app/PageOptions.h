#pragma once
// What the web page's address asks of a run: "?autoplay=1&seconds=S&seed=N" lets the autopilot
// play and reports the summary line after S seconds of game time, as a headless run does;
// "?play=1" starts a run once the game is up, as --play does; "?tap=x,y" sends one tap, at page
// point (x, y), through the input path once the menu is up. A test run plays its frames back to
// back; "?paced=1" plays and draws one per animation frame instead, as a player sees them, for
// the frame times of the benchmark.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace app {

struct PageOptions {
  uint64_t seed = 1;
  bool autoplay = false;
  bool play = false;
  bool paced = false;
  std::optional<double> seconds;  // none: play on, report nothing
  std::optional<glm::vec2> tap;   // page pixels, origin top-left
};

// The options of a query string ("?a=1&b=2", the "?" optional). An unknown key is ignored, as a
// page ignores what it does not know; a bad value is named in `error` and keeps its default.
PageOptions ParsePageQuery(std::string_view query, std::string& error);

}  // namespace app
