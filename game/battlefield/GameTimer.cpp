/*
 * Accumulates two clocks in one per-frame update. Both advance by the same delta and only on
 * frames that pass the playing check and the generator status check, so they stand still together.
 * The level clock returns to zero on a new game or next level, while the armed check runs on its
 * own count.
 */
#include "game/battlefield/GameTimer.h"

#include "engine/Culture.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/battlefield/Generator.h"
#include "game/frame/DebugTools.h"
#include "game/frame/ProjectContext.h"

namespace game {

void GameTimer::StartTimer() {
  // The count restarts here, so a second call gives the full limit again.
  figureTime = 0.0f;
  isFigureReached = true;
}

void GameTimer::IncreaseTimer(float time) {
  _timer = time;
}

void GameTimer::InitializationSingleton() {
  _onStartNewGame = GameStatus::StartNewGameE.Subscribe([this] { _timer = 0.0f; });
  _onNextLevel = GameStatus::NextLevelE.Subscribe([this] { _timer = 0.0f; });
}

void GameTimer::DestroySingleton() {
  _onStartNewGame.Reset();
  _onNextLevel.Reset();
}

void GameTimer::Update() {
  if (!ProjectContext::IsPlaying()) return;
  // Between formations and at bosses the hit points must not grow.
  const Generator::Status generatorStatus = Generator::Instance()->CurrentStateStatus();
  if (generatorStatus != Generator::Status::StartFigure &&
      generatorStatus != Generator::Status::BaseFigure) {
    return;
  }
  const float deltaTime = engine::Time::deltaTime();
  if (isFigureReached) {
    figureTime += deltaTime;
    // The check stays armed, so every later counted frame pauses again.
    if (figureTime > FIGURE_TIME_LIMIT) ProjectContext::PauseManager().SetPaused(true);
  }
  // The logged value does not yet include this frame's delta, which is added below.
  if (DebugTools::Enabled() && engine::Input::GetKeyDown(engine::KeyCode::T)) {
    engine::Debug::Log(engine::CultureInfo::Invariant().FormatFloat(_timer));
  }
  _timer += deltaTime;
}

}  // namespace game
