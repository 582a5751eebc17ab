#pragma once
// The balance report's chart: the win share per level, one line per start, on the left axis,
// and the median time to win of each start (dashed, same colour) on the right axis. Drawn once
// on a cairo recording surface and written from that one drawing as SVG and as PNG.

#include <string>

#include "app/BalanceReport.h"

namespace app {

// Writes `svgPath` and `pngPath`; false, with `error` set, when a file cannot be written.
bool WriteBalanceChart(const BalanceReport& report, const std::string& svgPath,
                       const std::string& pngPath, std::string& error);

}  // namespace app
