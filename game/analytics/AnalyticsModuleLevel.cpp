/*
 * Turns game status events into level reports: a new game sends "level_start", while leaving,
 * restarting and winning send "level_finish" with their result. The handlers capture nothing, and
 * the play count, level and time are read when the event arrives. Both reports ask the client to
 * send its buffer at once.
 */
#include "game/analytics/AnalyticsModuleLevel.h"

#include <cmath>
#include <string>

#include "game/analytics/AnalyticsCollect.h"
#include "game/battlefield/GameTimer.h"
#include "game/frame/GameStatus.h"
#include "game/frame/ProjectContext.h"

namespace game {

int AnalyticsModuleLevel::CountPlay() { return ProjectContext::Storage().CountGamePlay(); }
int AnalyticsModuleLevel::Level() { return ProjectContext::Storage().CurrentLevel(); }

// Rounds to the nearest whole second, with exact halves going to the even neighbour: 2.5 gives 2,
// 3.5 gives 4, and 2.6 gives 3.
double AnalyticsModuleLevel::RoundPlayTime(double seconds) {
  const double down = std::floor(seconds);
  const double fraction = seconds - down;
  if (fraction < 0.5) return down;
  if (fraction > 0.5) return down + 1.0;
  // Only an exact half gets here: for 3.5, down is 3, its remainder by 2 is 1, so the result is 4.
  return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

void AnalyticsModuleLevel::OnInitialization() {
  _onLeave = GameStatus::LeaveLevelE.Subscribe([] { FinishReport("leave"); });
  _onStart = GameStatus::StartNewGameE.Subscribe([] { StartReport(); });
  // A restart ends the current run, which is reported as lost.
  _onRestart = GameStatus::RestartLevelE.Subscribe([] { FinishReport("lose"); });
  _onWin = GameStatus::WinE.Subscribe([] { FinishReport("win"); });
}

void AnalyticsModuleLevel::OnDestroy() {
  _onLeave.Reset();
  _onStart.Reset();
  _onRestart.Reset();
  _onWin.Reset();
}

void AnalyticsModuleLevel::StartReport() {
  AnalyticsCollect::AddReportAppMetrica(
      "level_start", {{"level_count", CountPlay()}, {"level_number", Level()}}, true);
}

void AnalyticsModuleLevel::FinishReport(const char* result) {
  // The timer of the game scene; without one (no run was ever played) no time was counted.
  const double playTime = GameTimer::Registered() ? GameTimer::TimePlay() : 0.0;
  AnalyticsCollect::AddReportAppMetrica("level_finish",
                                        {{"level_count", CountPlay()},
                                         {"result", std::string_view(result)},
                                         {"time", RoundPlayTime(playTime)},
                                         {"level_number", Level()}},
                                        true);
}

}  // namespace game
