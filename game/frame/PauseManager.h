#pragma once
// The pause flag, separate from the game status: pausing freezes play and leaves the status at
// Play.

#include <vector>

#include "game/frame/IPauseHandler.h"

namespace game {

class PauseManager {
 public:
  // Appends the handler; the same handler may be registered twice. A handler must unregister
  // before it is destroyed.
  void Register(IPauseHandler* handler) { _handlers.push_back(handler); }
  // Removes the first occurrence, if any.
  void UpRegister(IPauseHandler* handler);
  // Sets the flag and tells every handler, in order, even when the flag does not change.
  void SetPaused(bool isPaused);
  bool IsPaused() const { return _isPaused; }

 private:
  std::vector<IPauseHandler*> _handlers;
  bool _isPaused = false;
};

}  // namespace game
