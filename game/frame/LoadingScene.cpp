/*
 * Drives the load from a routine: LoadScene marks it busy and starts Loading, which polls the
 * operation once a frame and clears the mark when it is done.
 */
#include "game/frame/LoadingScene.h"

#include <string>

#include "engine/DebugLogger.h"
#include "engine/World.h"

namespace game {

void LoadingScene::LoadScene(int id) {
  LoadingScene* instance = Instance();
  if (instance->_isLoading) return;
  instance->_isLoading = true;
  instance->_loading = instance->StartRoutine(instance->Loading(id));
}

void LoadingScene::AllowActivation(bool allowed) {
  LoadingScene* instance = Instance();
  instance->_activationAllowed = allowed;
  // Loading copies the stored flag only as a load starts, so a running one is told directly.
  if (instance->_operation && !instance->_operation->isDone()) {
    instance->_operation->allowSceneActivation = allowed;
  }
}

void LoadingScene::DestroySingleton() { StopRoutine(_loading); }

engine::Routine LoadingScene::Loading(int id) {
  _operation = engine::World::Current().scenes().LoadSceneAsync(id);
  _operation->allowSceneActivation = _activationAllowed;
  engine::DebugLogger::Log(std::to_string(id));
  while (true) {
    // Tested before reporting, so the pass that finds the load done raises no event.
    if (_operation->isDone()) {
      _isLoading = false;
      co_return;
    }
    ProgressLoadingE(_operation->progress());
    co_await engine::NextFrame{};
  }
}

}  // namespace game
