#include "game/frame/PauseManager.h"

#include <algorithm>

namespace game {

void PauseManager::UpRegister(IPauseHandler* handler) {
  const auto found = std::find(_handlers.begin(), _handlers.end(), handler);
  if (found != _handlers.end()) _handlers.erase(found);
}

void PauseManager::SetPaused(bool isPaused) {
  _isPaused = isPaused;
  // By index over the live list: a handler may register or unregister others.
  for (size_t i = 0; i < _handlers.size(); ++i) _handlers[i]->SetPaused(isPaused);
}

}  // namespace game
