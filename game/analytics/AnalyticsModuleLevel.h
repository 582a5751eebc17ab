#pragma once
// Reports the start and the end of every run: "level_start" when a run starts from the menu,
// "level_finish" with the result "win" (the level is won), "lose" (the player, having lost, goes
// back to the menu instead of continuing) or "leave" (the run is left from the pause menu). A
// loss that is continued reports nothing. Every report asks the client to send at once.
//
// Parameters, in this order: level_count (int, the runs started so far, this one included),
// level_number (int, the level played); a finish adds result (text) and time (double, the run's
// counted play time in whole seconds, ties to even) between them:
// level_count, result, time, level_number.

#include "engine/Event.h"
#include "game/analytics/AnalyticsModule.h"

namespace game {

class AnalyticsModuleLevel : public AnalyticsModule {
 public:
  static int CountPlay();
  static int Level();

  // Seconds rounded to the nearest whole number, a tie to the even one (12.5 -> 12, 13.5 -> 14).
  static double RoundPlayTime(double seconds);

 protected:
  void OnInitialization() override;
  void OnDestroy() override;

 private:
  static void StartReport();
  static void FinishReport(const char* result);

  engine::Subscription _onLeave;
  engine::Subscription _onStart;
  engine::Subscription _onRestart;
  engine::Subscription _onWin;
};

}  // namespace game
