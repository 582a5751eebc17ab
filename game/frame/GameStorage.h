#pragma once
// The general progress (games played, level, coins), saved to "Storage.dat" at every change.

#include <cstdint>
#include <string_view>

#include "engine/Event.h"
#include "game/frame/BinarySaverData.h"
#include "game/frame/LoadedValues.h"

namespace game {

class GameStorage {
 public:
  // Loads the saved progress, or starts fresh (and saves that at once) when there is none or it
  // cannot be read.
  GameStorage();

  int CountGamePlay() const { return _currentStat.CountGamePlay; }
  int CurrentLevel() const { return _currentStat.Level; }
  double Coins() const { return _currentStat.Coins; }

  // Both kept within what the game can use (see Stat).
  void SetCoins(double coins);
  void SetLevel(int level);
  // Back to level 1, no games, no coins.
  void ClearData();

  // The saved record (public for the fuzz target of the save reader).
  struct Stat : BaseStoredDataFile {
    static constexpr std::string_view CLASS_NAME = "GameStorage+Stat";
    // Block hit points grow as 3^(level - 1); far beyond this level they leave the range of a
    // double.
    static constexpr int32_t MAX_LEVEL = 500;
    int32_t CountGamePlay = 0;
    int32_t Level = 1;
    double Coins = 0.0;
    template <class V>
    void VisitMembers(V& visit) {
      visit("CountGamePlay", CountGamePlay);
      visit("Level", Level);
      visit("Coins", Coins);
    }
    // Clamps what the game cannot use, with a warning naming `file` and the field; whether
    // anything was.
    bool CheckLoaded(const std::string& file) {
      bool clamped = loaded_values::Clamp(CountGamePlay, 0, std::numeric_limits<int32_t>::max(),
                                          file, "CountGamePlay");
      clamped |= loaded_values::Clamp(Level, 1, MAX_LEVEL, file, "Level");
      clamped |=
          loaded_values::Clamp(Coins, 0.0, std::numeric_limits<double>::max(), file, "Coins");
      return clamped;
    }
  };

 private:

  void Save() { _saver.Save(_currentStat); }

  BinarySaverData<Stat> _saver{"Storage"};
  Stat _currentStat;
  engine::Subscription _onPreStartNewGame;
  engine::Subscription _onNextLevel;
};

}  // namespace game
