#pragma once
// The game status and the process-wide events every subsystem drives its run state from.

#include <cstdint>
#include <string_view>

#include "engine/Event.h"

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

  static inline engine::Event<> PreStartNewGameE;
  static inline engine::Event<> StartNewGameE;
  static inline engine::Event<> PostStartNewGameE;
  static inline engine::Event<> RestartLevelE;
  static inline engine::Event<> NextLevelE;
  static inline engine::Event<> ContinueLevelE;
  static inline engine::Event<> LeaveLevelE;
  static inline engine::Event<> MenuE;
  static inline engine::Event<> PlayE;
  static inline engine::Event<> LoseE;
  static inline engine::Event<> WinE;
  static inline engine::Event<Status, Status> ChangeStatusE;

 private:
  Status _currentStatus = Status::None;
};

}  // namespace game
