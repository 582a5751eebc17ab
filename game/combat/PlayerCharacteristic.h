#pragma once
// The player tank's numbers (gun power, fire rate, crits, health) and two numbers of the enemy
// side. Power and health grow with the upgrade levels bought in the shop, which are saved to
// "PlayerCharacteristic.dat"; perks raise the live values during a run, and every return to the
// menu rebuilds them from the bases. Sits on the player tank, so its position is the tank's.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/Event.h"
#include "game/combat/ParameterImproved.h"
#include "game/frame/BinarySaverData.h"
#include "game/frame/LoadedValues.h"
#include "game/frame/Singleton.h"

namespace game {

class PlayerCharacteristic : public Singleton<PlayerCharacteristic> {
 public:
  struct Stat : BaseStoredDataFile {
    static constexpr std::string_view CLASS_NAME = "PlayerCharacteristic+Stat";
    // Power grows as 1.5^level in single precision, which overflows past level 218; health grows
    // as 1.1^level. No level goes past this, whatever the shop's tops (SetLevelTops).
    static constexpr int32_t MAX_LEVEL = 200;
    int32_t PowerLevel = 0;
    int32_t HealthLevel = 0;
    template <class V>
    void VisitMembers(V& visit) {
      visit("PowerLevel", PowerLevel);
      visit("HealthLevel", HealthLevel);
    }
    // Clamps what the game cannot use, with a warning naming `file` and the field; whether
    // anything was.
    bool CheckLoaded(const std::string& file) {
      bool clamped = loaded_values::Clamp(PowerLevel, 0, MAX_LEVEL, file, "PowerLevel");
      clamped |= loaded_values::Clamp(HealthLevel, 0, MAX_LEVEL, file, "HealthLevel");
      return clamped;
    }
  };

  struct Fields {
    double _baseShootingPower = 10.0;
    double _baseShootingSpeed = 4.0;  // shots per second of the main gun at rate factor 1
    double _baseCritPower = 2.0;      // a critical hit multiplies the shot's power by this
    double _baseCritChance = 5.0;     // per cent
    double _baseEnemyPower = 10.0;
    double _basePlayerHealth = 100.0;
    double _baseBossOffset = 20.0;
    template <class V>
    void VisitFields(V& visit) {
      visit("_baseShootingPower", _baseShootingPower);
      visit("_baseShootingSpeed", _baseShootingSpeed);
      visit("_baseCritPower", _baseCritPower);
      visit("_baseCritChance", _baseCritChance);
      visit("_baseEnemyPower", _baseEnemyPower);
      visit("_basePlayerHealth", _basePlayerHealth);
      visit("_baseBossOffset", _baseBossOffset);
    }
  };

  // The gun power at `powerLevel` upgrades: base × 1.5^level, the power taken in single
  // precision.
  static double PowerForLevel(double baseShootingPower, int32_t powerLevel);
  // The health at `healthLevel` upgrades: base × 1.1^level (single-precision power), rounded to a
  // whole number and then to one ending in 0 or 5 (last digit 0-2 down to 0, 3-6 to 5, 7-9 up).
  static double HealthForLevel(double basePlayerHealth, int32_t healthLevel);

  static PlayerCharacteristic* GetInstance() { return Instance(); }
  static double CurrentShootingPower() { return Instance()->_shootingPower->ValueCurrent(); }
  static double CurrentShootingSpeed() { return Instance()->_shootingSpeed->ValueCurrent(); }
  static double CurrentCritChance() { return Instance()->_critChance->ValueCurrent(); }
  static double CurrentCritPower() { return Instance()->_critPower->ValueCurrent(); }

  // The live values. A rebuild replaces the object, dropping the modifiers of the old one, so
  // holders take the current one through these accessors again.
  const std::shared_ptr<ParameterImproved>& Health() const { return _health; }
  const std::shared_ptr<ParameterImproved>& ShootingPower() const { return _shootingPower; }
  const std::shared_ptr<ParameterImproved>& ShootingSpeed() const { return _shootingSpeed; }
  const std::shared_ptr<ParameterImproved>& CritPower() const { return _critPower; }
  const std::shared_ptr<ParameterImproved>& CritChance() const { return _critChance; }

  double BaseEnemyPower() const { return _fields._baseEnemyPower; }
  double BaseBossOffset() const { return _fields._baseBossOffset; }
  int32_t PowerLevel() const { return _currentStat.PowerLevel; }
  int32_t HealthLevel() const { return _currentStat.HealthLevel; }

  // The highest levels sold (the shop's tops, at most Stat::MAX_LEVEL): a held level above its
  // top comes down to it, with a warning naming the file and the field, saved at once.
  void SetLevelTops(int32_t powerTop, int32_t healthTop);
  int32_t PowerTop() const { return _powerTop; }
  int32_t HealthTop() const { return _healthTop; }

  // A level up (shop) or a level set (tuning panel): saved at once, and only that value rebuilt.
  // Levels stay within 0 and their top.
  void UpLevelPower();
  void UpLevelHealth();
  // The power and health the next bought level gives (what the shop shows beside the current).
  double NextPower() const { return PowerForLevel(_fields._baseShootingPower, _currentStat.PowerLevel + 1); }
  double NextHealth() const { return HealthForLevel(_fields._basePlayerHealth, _currentStat.HealthLevel + 1); }
  void SetPowerLevel(int32_t level);
  void SetHealthLevel(int32_t level);

  // Rebuilds all five values from the bases and the saved levels.
  void ResetParameters();
  void ResetCrits();
  // Deletes the saved file; the levels in memory stay (a later save writes them again).
  void ClearData();

  void LoadFields(engine::FieldReader& reader) override;

 protected:
  void InitializationSingleton() override;
  void DestroySingleton() override;

 private:
  void Save();
  void RebuildPower();
  void RebuildHealth();

  Fields _fields;
  std::optional<BinarySaverData<Stat>> _saver;
  Stat _currentStat;
  int32_t _powerTop = Stat::MAX_LEVEL;
  int32_t _healthTop = Stat::MAX_LEVEL;
  std::shared_ptr<ParameterImproved> _health;
  std::shared_ptr<ParameterImproved> _shootingPower;
  std::shared_ptr<ParameterImproved> _shootingSpeed;
  std::shared_ptr<ParameterImproved> _critPower;
  std::shared_ptr<ParameterImproved> _critChance;
  engine::Subscription _onMenu;
};

}  // namespace game
