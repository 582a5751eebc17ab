#pragma once
// The game's hit-point rule: a formation has 100 × 3^(level − 1) × 1.02^(seconds of play) hit
// points, so it grows with the stored level and, within a level, with the time played.

#include <string>

#include "game/battlefield/IGenerationBlockHP.h"

namespace game {

class GenerationBlockHPLevels : public IGenerationBlockHP {
 public:
  // The stored level of the saved progress (1 on a fresh start).
  static int Level();

  // Reads the stored level afresh; until the first call every value is 0, so CalcHP gives 0.
  void StartLevel() override;
  // In double precision, with the play time of GameTimer.
  double CalcHP(double multiplier) override;
  // Lines ending in " \r\n", numbers in the device's culture.
  std::string GetSetting() override;

 private:
  double _maxBlockHP = 0.0;
  double _levelIncrease = 0.0;
  double _difficultyReduction = 0.0;
  int level = 0;  // exponent of the level factor: 0 at level 1
};

}  // namespace game
