#pragma once
// The game status and the process-wide events every subsystem drives its run state from.

#include <cstdint>
#include <string_view>

#include "engine/Event.h"
#include "engine/WorldLocal.h"

namespace game {

class GameStatus {
 public:
  enum class Status : int32_t { None = 0, Menu = 1, Play = 2, Lose = 3, Win = 4, Pause = 5 };

  static std::string_view StatusName(Status status);

  // Moves None to Menu at once.
  GameStatus();

  // The only way to change the status; raises the events of the transition, then ChangeStatusE.
  // Nothing checks that the transition is one the game uses.
  void SetStatus(Status status);
  Status CurrentStatus() const { return _currentStatus; }

  static inline engine::WorldEvent<> PreStartNewGameE;
  static inline engine::WorldEvent<> StartNewGameE;
  static inline engine::WorldEvent<> PostStartNewGameE;
  static inline engine::WorldEvent<> RestartLevelE;
  static inline engine::WorldEvent<> NextLevelE;
  static inline engine::WorldEvent<> ContinueLevelE;
  static inline engine::WorldEvent<> LeaveLevelE;
  static inline engine::WorldEvent<> MenuE;
  static inline engine::WorldEvent<> PlayE;
  static inline engine::WorldEvent<> LoseE;
  static inline engine::WorldEvent<> WinE;
  static inline engine::WorldEvent<Status, Status> ChangeStatusE;

 private:
  Status _currentStatus = Status::None;
};

}  // namespace game
