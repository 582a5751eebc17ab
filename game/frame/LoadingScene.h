#pragma once
// The one asynchronous scene load of a running game: `LoadScene(id)` starts loading scene `id`
// in place of the current one and reports its progress once a frame through ProgressLoadingE
// (0 to 1) until it is done. A request while a load runs is dropped. It survives the scene
// change (a Singleton), so its routine outlives the start-up scene that asked for the load.
//
// The activation of a loaded scene can be held back (the consent panel does, see
// BufferSceneLoading): building goes on, and the new scene replaces the old one once allowed.

#include <memory>

#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/WorldLocal.h"
#include "game/frame/Singleton.h"

namespace game {

class LoadingScene : public Singleton<LoadingScene> {
 public:
  static void LoadScene(int id);
  // Whether a loaded scene may replace the active one; held back, the load stops at 0.9.
  static void AllowActivation(bool allowed);

  bool IsLoading() const { return _isLoading; }
  // The last load asked for, or nullptr before any.
  const engine::AsyncOperation* Operation() const { return _operation.get(); }

  static inline engine::WorldEvent<float> ProgressLoadingE;

 protected:
  void DestroySingleton() override;

 private:
  engine::Routine Loading(int id);

  bool _isLoading = false;
  bool _activationAllowed = true;
  std::shared_ptr<engine::AsyncOperation> _operation;
  engine::RoutineHandle _loading;
};

}  // namespace game
