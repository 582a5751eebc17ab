#pragma once
// The root service context: created on first use, it fixes the frame pacing and owns the game
// status, the pause flag and the saved progress for the life of the process.

#include <memory>

#include "game/frame/GameStatus.h"
#include "game/frame/GameStorage.h"
#include "game/frame/PauseManager.h"
#include "game/frame/Singleton.h"

namespace game {

class ProjectContext : public Singleton<ProjectContext> {
 public:
  static class GameStatus& GameStatus() { return *Instance()->_gameStatus; }
  static class PauseManager& PauseManager() { return *Instance()->_pauseManager; }
  static GameStorage& Storage() { return *Instance()->_gameStorage; }
  // Per-frame game logic acts only in play with the pause flag clear. Both ask the context once:
  // every shell asks every step.
  static bool IsPlaying() {
    const ProjectContext& context = *Instance();
    return context._gameStatus->CurrentStatus() == GameStatus::Status::Play &&
           !context._pauseManager->IsPaused();
  }
  // In the menu or paused, what flies holds still (after a loss or a win it flies on).
  static bool IsFrozen() {
    const ProjectContext& context = *Instance();
    return context._gameStatus->CurrentStatus() == GameStatus::Status::Menu ||
           context._pauseManager->IsPaused();
  }

 protected:
  void InitializationSingleton() override;

 private:
  std::unique_ptr<class GameStatus> _gameStatus;
  std::unique_ptr<class PauseManager> _pauseManager;
  std::unique_ptr<GameStorage> _gameStorage;
};

}  // namespace game
