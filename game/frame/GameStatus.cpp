/*
 * Turns a status change into events in a fixed order: those for the pair of old and new status,
 * then the one for the new status if it has one, and last the general change event. The new status
 * is stored before any of them, so a handler that asks for it already sees the new value.
 */
#include "game/frame/GameStatus.h"

namespace game {

std::string_view GameStatus::StatusName(Status status) {
  switch (status) {
    case Status::None:
      return "None";
    case Status::Menu:
      return "Menu";
    case Status::Play:
      return "Play";
    case Status::Lose:
      return "Lose";
    case Status::Win:
      return "Win";
    case Status::Pause:
      return "Pause";
  }
  return "None";
}

GameStatus::GameStatus() { SetStatus(Status::Menu); }

void GameStatus::SetStatus(Status status) {
  // Kept before the overwrite, because the events below depend on where the change came from: Lose
  // to Menu raises RestartLevelE, then MenuE.
  const Status previous = _currentStatus;
  _currentStatus = status;
  switch (status) {
    case Status::Menu:
      if (previous == Status::Play) {
        LeaveLevelE.Raise();
      } else if (previous == Status::Win) {
        NextLevelE.Raise();
      } else if (previous == Status::Lose) {
        RestartLevelE.Raise();
      }
      MenuE.Raise();
      break;
    case Status::Play:
      if (previous == Status::Lose) {
        ContinueLevelE.Raise();
      } else if (previous == Status::Menu) {
        // GameStorage counts and saves the new game on the first of these, before StartNewGameE
        // resets LevelManager's counters.
        PreStartNewGameE.Raise();
        StartNewGameE.Raise();
        PostStartNewGameE.Raise();
      }
      PlayE.Raise();
      break;
    case Status::Lose:
      LoseE.Raise();
      break;
    case Status::Win:
      WinE.Raise();
      break;
    case Status::None:
    case Status::Pause:
      break;
  }
  ChangeStatusE.Raise(previous, status);
}

}  // namespace game
