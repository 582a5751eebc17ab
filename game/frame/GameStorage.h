#pragma once
// The general progress (games played, level, coins), saved to "Storage.dat" at every change.

#include <cstdint>
#include <string_view>

#include "engine/Event.h"
#include "game/frame/BinarySaverData.h"

namespace game {

class GameStorage {
 public:
  // Loads the saved progress, or starts fresh (and saves that at once) when there is none or it
  // cannot be read.
  GameStorage();

  int CountGamePlay() const { return _currentStat.CountGamePlay; }
  int CurrentLevel() const { return _currentStat.Level; }
  double Coins() const { return _currentStat.Coins; }

  void SetCoins(double coins);
  void SetLevel(int level);
  // Back to level 1, no games, no coins.
  void ClearData();

 private:
  struct Stat : BaseStoredDataFile {
    static constexpr std::string_view CLASS_NAME = "GameStorage+Stat";
    int32_t CountGamePlay = 0;
    int32_t Level = 1;
    double Coins = 0.0;
    template <class V>
    void VisitMembers(V& visit) {
      visit("CountGamePlay", CountGamePlay);
      visit("Level", Level);
      visit("Coins", Coins);
    }
  };

  void Save() { _saver.Save(_currentStat); }

  BinarySaverData<Stat> _saver{"Storage"};
  Stat _currentStat;
  engine::Subscription _onPreStartNewGame;
  engine::Subscription _onNextLevel;
};

}  // namespace game
