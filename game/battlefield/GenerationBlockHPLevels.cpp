/*
 * Computes block hit points from the stored level and the play time, and describes the same
 * calculation as text. StartLevel fixes the constants and the level exponent; CalcHP then combines
 * them with the current play time at each call, so two calls in one level can differ.
 */
#include "game/battlefield/GenerationBlockHPLevels.h"

#include <cmath>
#include <cstdio>

#include "engine/Culture.h"
#include "game/battlefield/GameTimer.h"
#include "game/frame/ProjectContext.h"

namespace game {
namespace {

constexpr double BASE_BLOCK_HP = 100.0;
constexpr double LEVEL_INCREASE = 3.0;
constexpr double DIFFICULTY_REDUCTION = 1.02;  // growth per second of play

// One digit after the culture's decimal separator.
std::string OneDecimal(double value, const engine::CultureInfo& culture) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  std::string text(buffer);
  for (char& c : text) {
    if (c == '.') c = culture.decimalSeparator;
  }
  return text;
}

}  // namespace

int GenerationBlockHPLevels::Level() {
  return ProjectContext::Storage().CurrentLevel();
}

void GenerationBlockHPLevels::StartLevel() {
  _maxBlockHP = BASE_BLOCK_HP;
  _difficultyReduction = DIFFICULTY_REDUCTION;
  _levelIncrease = LEVEL_INCREASE;
  // Kept until the next StartLevel, so a change of the stored level in between does not alter the
  // hit points.
  level = Level() - 1;
}

double GenerationBlockHPLevels::CalcHP(double multiplier) {
  const double timePlay = GameTimer::TimePlay();
  // At level 3 after 35 seconds with multiplier 1: 100 * 3^2 * 1.02^35, about 1800.
  return _maxBlockHP * multiplier * std::pow(_levelIncrease, level) *
         std::pow(_difficultyReduction, timePlay);
}

std::string GenerationBlockHPLevels::GetSetting() {
  const engine::CultureInfo culture = engine::CultureInfo::Current();
  const std::string timePlay = OneDecimal(GameTimer::TimePlay(), culture);
  const std::string lineEnd = " \r\n";
  std::string setting = "Levels." + lineEnd;
  setting += "Level:" + culture.FormatInteger(Level()) + lineEnd;
  setting += "baseBlockHP:" + culture.FormatDouble(_maxBlockHP) + lineEnd;
  setting += "difficultyReduction:" + culture.FormatDouble(_difficultyReduction) + lineEnd;
  setting += "TimePlay " + timePlay + lineEnd;
  // The time is printed with one decimal but CalcHP uses it unrounded, so reworking the printed
  // formula can give a slightly different result.
  setting += "HP = " + culture.FormatDouble(_maxBlockHP) + " * " +
             culture.FormatDouble(_levelIncrease) + "^" + culture.FormatInteger(level) + " * " +
             culture.FormatDouble(_difficultyReduction) + " ^ " + timePlay + " = " +
             OneDecimal(CalcHP(1.0), culture);
  return setting;
}

}  // namespace game
