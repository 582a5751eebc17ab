#include "game/frame/GameStorage.h"

#include "game/frame/GameStatus.h"

namespace game {

GameStorage::GameStorage() {
  if (std::optional<Stat> loaded = _saver.Load()) {
    _currentStat = *loaded;
  } else {
    _currentStat = Stat();
    Save();
  }
  _onPreStartNewGame = GameStatus::PreStartNewGameE.Subscribe([this] {
    ++_currentStat.CountGamePlay;
    Save();
  });
  _onNextLevel = GameStatus::NextLevelE.Subscribe([this] {
    ++_currentStat.Level;
    Save();
  });
}

void GameStorage::SetCoins(double coins) {
  _currentStat.Coins = coins;
  Save();
}

void GameStorage::SetLevel(int level) {
  _currentStat.Level = level;
  Save();
}

void GameStorage::ClearData() {
  _currentStat = Stat();
  Save();
}

}  // namespace game
