/*
 * Turns the saved upgrade levels and the base numbers into the live values that combat reads.
 * Loading comes first, then the values are built, and each level change passes through a clamp, a
 * save and a rebuild of the value concerned. A rebuild makes a new ParameterImproved instead of
 * changing the old one, which is how run modifiers are dropped.
 */
#include "game/combat/PlayerCharacteristic.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "game/frame/GameStatus.h"

namespace game {
namespace {

// base^exponent in single precision, widened to double, as the upgrade tables were tuned.
double SinglePrecisionPower(float base, int32_t exponent) {
  // The narrowing to float is part of the result: without it the values would differ slightly,
  // which could tip a rounding in HealthForLevel.
  return static_cast<double>(
      static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent))));
}

}  // namespace

double PlayerCharacteristic::PowerForLevel(double baseShootingPower, int32_t powerLevel) {
  // Base 10 at level 2 gives 10 × 2.25 = 22.5.
  return baseShootingPower * SinglePrecisionPower(1.5f, powerLevel);
}

double PlayerCharacteristic::HealthForLevel(double basePlayerHealth, int32_t healthLevel) {
  // Rounding to a whole number first gives a whole last digit to compare. From base 100, level 2
  // gives 121 and ends at 120, level 3 gives 133 and ends at 135, level 6 gives 177 and ends at
  // 180.
  const double health = std::round(basePlayerHealth * SinglePrecisionPower(1.1f, healthLevel));
  const double lastDigit = std::fmod(health, 10.0);
  if (lastDigit < 3.0) return health - lastDigit;
  if (lastDigit < 7.0) return health + 5.0 - lastDigit;
  return health + 10.0 - lastDigit;
}

void PlayerCharacteristic::LoadFields(engine::FieldReader& reader) {
  Singleton::LoadFields(reader);
  reader.Read(_fields);
}

void PlayerCharacteristic::InitializationSingleton() {
  _saver.emplace("PlayerCharacteristic");
  // When nothing can be loaded, level 0 for both is written at once. The levels must be settled
  // before ResetParameters, which computes from them.
  if (std::optional<Stat> loaded = _saver->Load()) {
    _currentStat = *loaded;
  } else {
    _currentStat = Stat();
    Save();
  }
  ResetParameters();
  _onMenu = GameStatus::MenuE.Subscribe([this] { ResetParameters(); });
}

void PlayerCharacteristic::DestroySingleton() {
  _onMenu.Reset();
}

void PlayerCharacteristic::UpLevelPower() {
  // At the top the clamp keeps the level, yet the save and the rebuild still happen, so modifiers
  // on the power are dropped even then.
  SetPowerLevel(_currentStat.PowerLevel + 1);
}

void PlayerCharacteristic::UpLevelHealth() {
  SetHealthLevel(_currentStat.HealthLevel + 1);
}

void PlayerCharacteristic::SetLevelTops(int32_t powerTop, int32_t healthTop) {
  _powerTop = std::clamp(powerTop, 0, Stat::MAX_LEVEL);
  _healthTop = std::clamp(healthTop, 0, Stat::MAX_LEVEL);
  // The copy shows whether clamping changed a level. With health level 12 and a top of 10, the
  // level becomes 10 and both values are rebuilt; with nothing changed, the early return leaves
  // the live values and their modifiers alone.
  const Stat held = _currentStat;
  loaded_values::Clamp(_currentStat.PowerLevel, 0, _powerTop, _saver->filePath(), "PowerLevel");
  loaded_values::Clamp(_currentStat.HealthLevel, 0, _healthTop, _saver->filePath(), "HealthLevel");
  if (_currentStat.PowerLevel == held.PowerLevel && _currentStat.HealthLevel == held.HealthLevel) {
    return;
  }
  Save();
  RebuildPower();
  RebuildHealth();
}

void PlayerCharacteristic::SetPowerLevel(int32_t level) {
  _currentStat.PowerLevel = std::clamp(level, 0, _powerTop);
  Save();
  RebuildPower();
}

void PlayerCharacteristic::SetHealthLevel(int32_t level) {
  _currentStat.HealthLevel = std::clamp(level, 0, _healthTop);
  Save();
  RebuildHealth();
}

void PlayerCharacteristic::ResetParameters() {
  RebuildHealth();
  RebuildPower();
  _shootingSpeed = std::make_shared<ParameterImproved>(_fields._baseShootingSpeed);
  ResetCrits();
}

void PlayerCharacteristic::ResetCrits() {
  // A holder of the old pointers keeps the old objects alive, but the accessors no longer read
  // them.
  _critPower = std::make_shared<ParameterImproved>(_fields._baseCritPower);
  _critChance = std::make_shared<ParameterImproved>(_fields._baseCritChance);
}

void PlayerCharacteristic::ClearData() {
  _saver->Clear();
}

void PlayerCharacteristic::Save() {
  _saver->Save(_currentStat);
}

void PlayerCharacteristic::RebuildPower() {
  _shootingPower = std::make_shared<ParameterImproved>(
      PowerForLevel(_fields._baseShootingPower, _currentStat.PowerLevel));
}

void PlayerCharacteristic::RebuildHealth() {
  _health = std::make_shared<ParameterImproved>(
      HealthForLevel(_fields._basePlayerHealth, _currentStat.HealthLevel));
}

}  // namespace game
