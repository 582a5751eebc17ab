#pragma once
// What the game reads from and writes to the page around its canvas: the address's query, the
// result lines of a test run (into elements a test reads, and the console), and the page's clock.

#include <string>

namespace platform::web {

// The id of the element that receives the summary line, and of the one with the frame times.
inline constexpr const char* SUMMARY_ELEMENT = "summary";
inline constexpr const char* FRAME_TIMES_ELEMENT = "frame-times";

// location.search, "?" included; "" when there is none.
std::string PageQuery();
// Milliseconds since the page began to load (performance.now()).
double PageMilliseconds();
// Writes a line into the element with this id (made when missing) and to the console.
void ShowLine(const char* elementId, const std::string& line);

}  // namespace platform::web
