#pragma once
// The play time of the current level: only the time in which formations are being met counts
// (the generator's opening and ordinary runs, while playing and not paused). Block hit points
// grow with it, enemy turrets time their shots by it, analytics report it.

#include "engine/Event.h"
#include "game/frame/Singleton.h"

namespace game {

class GameTimer : public Singleton<GameTimer> {
 public:
  // Seconds of counted play in the current level.
  static float TimePlay() { return Instance()->_timer; }

  // Arms the timing check, which pauses the game once 2.4 s of counted play have passed (for
  // content to call; the game's own flow does not).
  void StartTimer();
  // Sets the play time (for content to call).
  void IncreaseTimer(float time);

 protected:
  void InitializationSingleton() override;
  void DestroySingleton() override;
  void Update() override;

 private:
  static constexpr float FIGURE_TIME_LIMIT = 2.4f;

  float _timer = 0.0f;
  float figureTime = 0.0f;
  bool isFigureReached = false;
  engine::Subscription _onStartNewGame;
  engine::Subscription _onNextLevel;
};

}  // namespace game
