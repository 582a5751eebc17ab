#pragma once
// What the game reads from and writes to the page around its canvas: the address's query, the
// result lines of a test run (into elements a test reads, and the console), and the page's clock.

#include <string>

namespace platform::web {

// The ids of the elements a test reads: the summary line, the frame times of a test run, and the
// time the menu came up (written once it is up).
inline constexpr const char* SUMMARY_ELEMENT = "summary";
inline constexpr const char* FRAME_TIMES_ELEMENT = "frame-times";
inline constexpr const char* MENU_ELEMENT = "menu";

// location.search, "?" included; "" when there is none.
std::string PageQuery();
// Milliseconds since the page began to load (performance.now()).
double PageMilliseconds();
// Writes a line into the element with this id (made when missing) and to the console.
void ShowLine(const char* elementId, const std::string& line);

}  // namespace platform::web
