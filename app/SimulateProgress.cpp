/*
 * Draws a progress line that rewrites itself in place, and does nothing when the output is not a
 * terminal. Update redraws at most every 200 ms, and Finish blanks the line.
 */
#include "app/SimulateProgress.h"

#include <unistd.h>

#include <string>

namespace app {
namespace {

constexpr int BAR_WIDTH = 30;
constexpr auto REDRAW_EVERY = std::chrono::milliseconds(200);

}  // namespace

// _lastDrawn starts one interval in the past so that the first Update draws at once. It is
// computed from _start, which must therefore be declared before it.
SimulateProgress::SimulateProgress(int64_t total, std::FILE* out)
    : _total(total),
      _out(out),
      _shown(::isatty(::fileno(out)) != 0),
      _start(std::chrono::steady_clock::now()),
      _lastDrawn(_start - REDRAW_EVERY) {}

void SimulateProgress::Update(int64_t done) {
  if (!_shown) return;
  const auto now = std::chrono::steady_clock::now();
  // The last update skips the wait, so that the full bar is shown.
  if (done < _total && now - _lastDrawn < REDRAW_EVERY) return;
  _lastDrawn = now;
  const double seconds = std::chrono::duration<double>(now - _start).count();
  // The average since the start: 20 of 100 games in 10 s is 2 games/s, leaving 0:40, with 6 of 30
  // cells filled.
  const double rate = seconds > 0.0 ? static_cast<double>(done) / seconds : 0.0;
  const double left = rate > 0.0 ? static_cast<double>(_total - done) / rate : 0.0;
  const int filled = _total > 0 ? static_cast<int>(BAR_WIDTH * done / _total) : BAR_WIDTH;
  const std::string bar = std::string(static_cast<size_t>(filled), '#') +
                          std::string(static_cast<size_t>(BAR_WIDTH - filled), '.');
  std::fprintf(_out, "\r[%s] %lld/%lld games, %.2f games/s, %d:%02d left ", bar.c_str(),
               static_cast<long long>(done), static_cast<long long>(_total), rate,
               static_cast<int>(left) / 60, static_cast<int>(left) % 60);
  std::fflush(_out);
}

void SimulateProgress::Finish() {
  if (!_shown) return;
  std::fprintf(_out, "\r%*s\r", BAR_WIDTH + 60, "");
  std::fflush(_out);
}

}  // namespace app
