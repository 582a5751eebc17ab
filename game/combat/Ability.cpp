/*
 * Keeps a perk's level within its bounds and works out when its guns fire and how hard. Each level
 * change ends in the LevelChange hook, while the play event leads to StartGame. Firing rate and
 * power combine the perk's own factors with the current player characteristics.
 */
#include "game/combat/Ability.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "game/combat/PlayerCharacteristic.h"
#include "game/frame/ProjectContext.h"

namespace game {

Ability::Ability() : _multipliers(std::make_unique<ParameterImproved>(1.0)) {}

bool Ability::CanUpgrade() const {
  // Levels count from 0: with a MaxLevel of 5, level 3 can still rise and level 4 cannot.
  return MaxLevel() == 0 || _level < MaxLevel() - 1;
}

void Ability::SetLevel(int newLevel) {
  _level = std::max(newLevel, -1);
  if (MaxLevel() != 0) _level = std::min(_level, MaxLevel() - 1);
  LevelChange();
}

void Ability::AddMultiplier(const ParameterImproved::MultiplierFunc& func) {
  _multipliers->AddMultiplier(func);
}

void Ability::RemoveMultiplier(const ParameterImproved::MultiplierFunc& func) {
  _multipliers->RemoveMultiplier(func);
}

void Ability::Awake() {
  // Set directly, so LevelChange does not run here.
  _level = -1;
  _onPlay = GameStatus::PlayE.Subscribe([this] { StartGame(); });
}

void Ability::OnDestroy() {
  _onPlay.Reset();
}

bool Ability::IsPause() {
  return ProjectContext::PauseManager().IsPaused();
}

GameStatus::Status Ability::CurrentStatus() {
  return ProjectContext::GameStatus().CurrentStatus();
}

float Ability::NextVolley(double& lastTimeShoot, float minInterval, float rateFactor) const {
  if (_level < 0 || CurrentStatus() != GameStatus::Status::Play) return 0.0f;
  if (IsPause()) {
    lastTimeShoot += engine::Time::deltaTime();
    return 0.0f;
  }
  const double now = engine::Time::timeAsDouble();
  const double elapsed = now - lastTimeShoot;
  if (elapsed < minInterval) return 0.0f;
  // At shooting speed 2 and rateFactor 1.5, 0.3 s gives 0.9 and waits, while 0.4 s gives 1.2 and
  // fires.
  const double ratio =
      elapsed * PlayerCharacteristic::CurrentShootingSpeed() * static_cast<double>(rateFactor);
  if (ratio < 1.0) return 0.0f;
  lastTimeShoot = now;
  return static_cast<float>(ratio);
}

double Ability::ShotPower(double powerFactor) const {
  return Multiplier() * powerFactor * PlayerCharacteristic::CurrentShootingPower();
}

void Ability::LoadFields(engine::FieldReader& reader) { reader.Read(_abilityFields); }

}  // namespace game
