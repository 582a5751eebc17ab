/*
 * Sets the frame pacing, then builds the services, GameStorage last, after GameStatus has raised
 * its first Menu events.
 */
#include "game/frame/ProjectContext.h"

#include "engine/Application.h"

namespace game {

void ProjectContext::InitializationSingleton() {
  engine::QualitySettings::SetVSyncCount(0);
  engine::Application::SetTargetFrameRate(60);
  _gameStatus = std::make_unique<class GameStatus>();
  _pauseManager = std::make_unique<class PauseManager>();
  _gameStorage = std::make_unique<GameStorage>();
}

}  // namespace game
