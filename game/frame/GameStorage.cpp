/*
 * Holds the progress record in memory and writes the whole of it through the saver after every
 * change. Besides the setters, two status events move it on: starting a game from the menu adds to
 * the games played, and going from Win to Menu raises the level.
 */
#include "game/frame/GameStorage.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    _currentStat.CountGamePlay = loaded_values::Incremented(_currentStat.CountGamePlay);
    Save();
  });
  _onNextLevel = GameStatus::NextLevelE.Subscribe([this] {
    // Incremented before the cap: 499 becomes 500, and 500 gives 501, which is cut back to 500.
    _currentStat.Level = std::min(loaded_values::Incremented(_currentStat.Level), Stat::MAX_LEVEL);
    Save();
  });
}

void GameStorage::SetCoins(double coins) {
  // Not a number is no balance; an overflow to infinity stays at the largest finite one.
  _currentStat.Coins = std::isnan(coins) ? 0.0 : std::clamp(coins, 0.0, std::numeric_limits<double>::max());
  Save();
}

void GameStorage::SetLevel(int level) {
  _currentStat.Level = std::clamp(level, 1, Stat::MAX_LEVEL);
  Save();
}

void GameStorage::ClearData() {
  _currentStat = Stat();
  Save();
}

}  // namespace game
