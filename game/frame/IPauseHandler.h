#pragma once

namespace game {

// Told of every pause change; the player's tank is one. Every other paused component polls
// PauseManager::IsPaused instead.
class IPauseHandler {
 public:
  virtual ~IPauseHandler() = default;
  virtual void SetPaused(bool isPaused) = 0;
};

}  // namespace game
