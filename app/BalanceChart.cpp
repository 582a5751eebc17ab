/*
 * Draws win share and median time to win per level as one chart and writes it as SVG and PNG.
 * WriteBalanceChart fits a ChartFrame to the report's rows, records the axes and then the lines
 * over them, and plays that recording onto both surfaces. The SVG is gathered in memory first,
 * because its surface names are renumbered before it goes to the file.
 */
#include "app/BalanceChart.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>

namespace app {
namespace {

constexpr double CHART_WIDTH = 960.0;
constexpr double CHART_HEIGHT = 540.0;
constexpr double LEFT = 80.0;
constexpr double RIGHT = 80.0;
constexpr double TOP = 80.0;
constexpr double BOTTOM = 70.0;
// Ten colours apart, so a report of up to ten starts draws no two lines alike.
constexpr std::array<std::array<double, 3>, 10> START_COLOURS{{{0.12, 0.47, 0.71},
                                                               {0.84, 0.15, 0.16},
                                                               {0.17, 0.63, 0.17},
                                                               {1.00, 0.50, 0.05},
                                                               {0.58, 0.40, 0.74},
                                                               {0.55, 0.34, 0.29},
                                                               {0.89, 0.47, 0.76},
                                                               {0.50, 0.50, 0.50},
                                                               {0.74, 0.74, 0.13},
                                                               {0.09, 0.75, 0.81}}};

// Turns levels, shares and seconds into canvas units. Both vertical axes share one scale, so a
// grid line can be read on either side.
struct ChartFrame {
  int32_t firstLevel;
  int32_t lastLevel;
  double maxTime;  // the right axis's top, seconds

  // With levels 1 to 5 the plot is 800 wide and level 2 lands at 80 + 800 * 1 / 4 = 280; a single
  // level sits in the middle, at 480.
  double X(int32_t level) const {
    const double span = std::max(1, lastLevel - firstLevel);
    const double width = CHART_WIDTH - LEFT - RIGHT;
    return lastLevel == firstLevel ? LEFT + width / 2.0
                                   : LEFT + width * static_cast<double>(level - firstLevel) / span;
  }
  // Cairo's y grows downwards, hence 1 - share: a share of 1 is at 80, one half at 275 and 0 at
  // 470.
  double YShare(double share) const { return TOP + (CHART_HEIGHT - TOP - BOTTOM) * (1.0 - share); }
  // Needs maxTime above zero, which WriteBalanceChart ensures by starting it at 60.
  double YTime(double seconds) const { return YShare(seconds / maxTime); }
};

// alignX is the part of the text's width that lies left of x: 0 starts there, 0.5 centres and 1
// ends there. y is the baseline. The size is measured with the current font, so set the font
// before calling.
void Text(cairo_t* cr, double x, double y, const std::string& text, double alignX = 0.0) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  cairo_move_to(cr, x - extents.width * alignX, y);
  cairo_show_text(cr, text.c_str());
}

void DrawAxes(cairo_t* cr, const ChartFrame& frame) {
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  cairo_paint(cr);
  // DrawStarts relies on this face too, as it sets only the size.
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 13.0);
  cairo_set_line_width(cr, 1.0);
  for (int tick = 0; tick <= 4; ++tick) {
    const double share = tick / 4.0;
    const double y = frame.YShare(share);
    cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
    cairo_move_to(cr, LEFT, y);
    cairo_line_to(cr, CHART_WIDTH - RIGHT, y);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    char label[32];
    std::snprintf(label, sizeof label, "%d%%", tick * 25);
    Text(cr, LEFT - 8.0, y + 4.0, label, 1.0);
    // maxTime is in whole minutes, so its quarters are whole seconds and the rounding loses
    // nothing: at 120 s, tick 3 reads 75% and 90 s.
    std::snprintf(label, sizeof label, "%.0f s", frame.maxTime * share);
    Text(cr, CHART_WIDTH - RIGHT + 8.0, y + 4.0, label);
  }
  for (int32_t level = frame.firstLevel; level <= frame.lastLevel; ++level) {
    Text(cr, frame.X(level), CHART_HEIGHT - BOTTOM + 20.0, std::to_string(level), 0.5);
  }
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  Text(cr, (LEFT + CHART_WIDTH - RIGHT) / 2.0, CHART_HEIGHT - BOTTOM + 42.0, "level", 0.5);
  cairo_set_font_size(cr, 16.0);
  Text(cr, LEFT, TOP - 50.0,
       "Win share per level (solid, left) and median time to win (dashed, right)");
}

void DrawStarts(cairo_t* cr, const ChartFrame& frame, const std::vector<BalanceRow>& rows) {
  // Starts are kept in order of first appearance, so the order of the rows decides colours and
  // legend places.
  std::vector<BalanceStart> starts;
  for (const BalanceRow& row : rows) {
    if (std::find(starts.begin(), starts.end(), row.start) == starts.end()) starts.push_back(row.start);
  }
  cairo_set_font_size(cr, 13.0);
  for (size_t i = 0; i < starts.size(); ++i) {
    const auto& colour = START_COLOURS[i % START_COLOURS.size()];
    cairo_set_source_rgb(cr, colour[0], colour[1], colour[2]);
    // Two passes per start, first the solid win share, then the dashed time. Points are joined in
    // the order of the rows.
    for (const bool time : {false, true}) {
      const double dash = 6.0;
      // A count of 0 turns dashing off; a single length of 6 gives dashes and gaps of 6 each.
      cairo_set_dash(cr, &dash, time ? 1 : 0, 0.0);
      cairo_set_line_width(cr, time ? 1.5 : 2.5);
      bool first = true;
      for (const BalanceRow& row : rows) {
        if (!(row.start == starts[i])) continue;
        const double share = static_cast<double>(row.wins) / static_cast<double>(row.games);
        // A level without wins has no time to show, so the dashed line runs straight on to the
        // next level that has one.
        if (time && row.wins == 0) continue;
        const double x = frame.X(row.level);
        const double y = time ? frame.YTime(row.medianTimeToWin) : frame.YShare(share);
        if (first) {
          cairo_move_to(cr, x, y);
        } else {
          cairo_line_to(cr, x, y);
        }
        first = false;
        if (!time) {
          // The segment so far is stroked before the dot, or the arc would join its path and be
          // filled with it. Filling clears the path, so the move back to the point is what gives
          // the next segment its beginning.
          cairo_stroke(cr);
          cairo_arc(cr, x, y, 3.5, 0.0, 2.0 * M_PI);
          cairo_fill(cr);
          cairo_move_to(cr, x, y);
        }
      }
      // Draws the whole dashed line in one go, so the dash pattern runs on through the points.
      // After the solid pass it only clears the leftover move.
      cairo_stroke(cr);
    }
    cairo_set_dash(cr, nullptr, 0, 0.0);
    char label[48];
    std::snprintf(label, sizeof label, "power %d, health %d", starts[i].power, starts[i].health);
    // The legend runs in rows of four above the plot, clear of the 100% line.
    const double x = LEFT + 200.0 * static_cast<double>(i % 4);
    // The sixth start, i = 5, goes to column 1 of row 1: x = 280, y = 74.
    const double y = TOP - 22.0 + 16.0 * static_cast<double>(i / 4);
    cairo_rectangle(cr, x, y - 9.0, 14.0, 10.0);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    Text(cr, x + 20.0, y, label);
  }
}

// Cairo hands over the SVG in pieces, so each is appended; closure is the string given when the
// surface was created.
cairo_status_t AppendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Cairo names the surfaces of an SVG by a count kept for the whole process, so a second chart
// drawn in the same process would read differently: the names are given again, from 1, in the
// order they appear.
std::string RenumberSurfaces(const std::string& svg) {
  static const std::regex surface("surface([0-9]+)");
  std::map<std::string, int> numbers;
  std::string renamed;
  auto from = svg.cbegin();
  for (std::sregex_iterator match(svg.begin(), svg.end(), surface), end; match != end; ++match) {
    // emplace leaves a known name's number alone, so repeated references still match: surface7,
    // surface9, surface7 become surface1, surface2, surface1.
    const auto [entry, added] = numbers.emplace((*match)[1].str(), static_cast<int>(numbers.size()) + 1);
    renamed.append(from, (*match)[0].first);
    renamed += "surface" + std::to_string(entry->second);
    from = (*match)[0].second;
  }
  // Copies what follows the last match, or the whole text when there was none.
  renamed.append(from, svg.cend());
  return renamed;
}

}  // namespace

// Returns true only when both files are written; otherwise error names the one that failed. The
// SVG may already be on disk when the PNG fails.
bool WriteBalanceChart(const BalanceReport& report, const std::string& svgPath,
                       const std::string& pngPath, std::string& error) {
  const std::vector<BalanceRow> rows = report.Rows();
  // Without rows the frame is level 1 alone and 60 s, so the axes are still drawn.
  ChartFrame frame{rows.empty() ? 1 : rows.front().level, rows.empty() ? 1 : rows.front().level,
                   60.0};
  for (const BalanceRow& row : rows) {
    frame.firstLevel = std::min(frame.firstLevel, row.level);
    frame.lastLevel = std::max(frame.lastLevel, row.level);
    frame.maxTime = std::max(frame.maxTime, row.medianTimeToWin);
  }
  // A longest median of 61 s gives an axis of 120 s, while exactly 60 s stays at 60.
  frame.maxTime = std::ceil(frame.maxTime / 60.0) * 60.0;  // whole minutes at the top

  // The one drawing, recorded; both files are played back from it.
  const cairo_rectangle_t extents{0.0, 0.0, CHART_WIDTH, CHART_HEIGHT};
  cairo_surface_t* drawing = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
  cairo_t* cr = cairo_create(drawing);
  DrawAxes(cr, frame);
  DrawStarts(cr, frame, rows);
  cairo_destroy(cr);

  std::string svgText;
  cairo_surface_t* svg =
      cairo_svg_surface_create_for_stream(&AppendTo, &svgText, CHART_WIDTH, CHART_HEIGHT);
  cairo_t* svgCr = cairo_create(svg);
  cairo_set_source_surface(svgCr, drawing, 0.0, 0.0);
  cairo_paint(svgCr);
  cairo_destroy(svgCr);
  // Finishing makes Cairo send the rest of the document to AppendTo, so it has to come before the
  // status check and before svgText is used.
  cairo_surface_finish(svg);
  bool written = cairo_surface_status(svg) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(svg);
  if (written) {
    std::ofstream file(svgPath, std::ios::binary);
    file << RenumberSurfaces(svgText);
    // Flushing here brings out a failed open or write while it can still be reported.
    written = static_cast<bool>(file.flush());
  }
  if (!written) error = svgPath + ": cannot be written";

  cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(CHART_WIDTH),
                                                    static_cast<int>(CHART_HEIGHT));
  cairo_t* pngCr = cairo_create(png);
  cairo_set_source_surface(pngCr, drawing, 0.0, 0.0);
  cairo_paint(pngCr);
  cairo_destroy(pngCr);
  // The PNG is skipped once the SVG has failed, which also keeps the first error from being
  // overwritten.
  if (written && cairo_surface_write_to_png(png, pngPath.c_str()) != CAIRO_STATUS_SUCCESS) {
    error = pngPath + ": cannot be written";
    written = false;
  }
  cairo_surface_destroy(png);
  cairo_surface_destroy(drawing);
  return written;
}

}  // namespace app
