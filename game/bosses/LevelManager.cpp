/*
 * Counts bosses as they spawn and, at each crash, compares the counts with the current level's
 * setting to decide the win. Everything is driven by three subscriptions that last from
 * InitializationSingleton to DestroySingleton; the third zeroes the counters when a new game
 * starts.
 */
#include "game/bosses/LevelManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/content/Fields.h"
#include "game/bosses/BossBase.h"
#include "game/frame/GameStorage.h"
#include "game/frame/ProjectContext.h"

namespace game {

void LevelManager::LoadFields(engine::FieldReader& reader) {
  Singleton::LoadFields(reader);
  reader.Read(_fields);
  if (_fields._levelSettings.empty()) {
    // No setting to read would leave every level unwinnable.
    engine::Debug::LogError(
        "LevelManager \"" + gameObject().name() +
        "\", _levelSettings is empty: one entry (1 boss, 2 mini-bosses) is used");
    _fields._levelSettings.push_back(LevelSetting{});
  }
}

void LevelManager::InitializationSingleton() {
  ResetCounters();
  _onSpawn = BossBase::OnBossSpawn.Subscribe([this](BossBase& boss) { OnBossSpawn(boss); });
  _onCrash = BossBase::OnCrashEvent.Subscribe([this](BossBase&) { OnBossCrash(); });
  _onStartNewGame = GameStatus::StartNewGameE.Subscribe([this] { ResetCounters(); });
}

// The handlers capture `this`, so they must be gone before the manager is.
void LevelManager::DestroySingleton() {
  _onSpawn.Reset();
  _onCrash.Reset();
  _onStartNewGame.Reset();
}

int LevelManager::Level() const {
  return ProjectContext::Storage().CurrentLevel();
}

// Levels count from 1: with three entries, level 1 reads entry 0 and level 7 reads entry 2. The
// clamp needs a list that is not empty, which LoadFields ensures.
LevelSetting LevelManager::CurrentLevelSetting() const {
  const int last = static_cast<int>(_fields._levelSettings.size()) - 1;
  return _fields._levelSettings[static_cast<size_t>(std::clamp(Level() - 1, 0, last))];
}

void LevelManager::OnBossSpawn(const BossBase& boss) {
  if (boss.TankType() == TankType::BOSS) ++_currentBossCount;
  if (boss.TankType() == TankType::MINIBOSS) {
    ++_currentMiniBossCount;
    ++_currentSubLevel;
  }
}

void LevelManager::OnBossCrash() {
  const LevelSetting setting = CurrentLevelSetting();
  // These are appearances, not deaths: with targets of 1 and 2, a crash before the boss has
  // appeared passes this check but stops at the next.
  if (_currentMiniBossCount < setting.targetMiniBossCount) return;
  if (_currentBossCount < setting.targetBossCount) return;
  ProjectContext::GameStatus().SetStatus(GameStatus::Status::Win);
  ProjectContext::PauseManager().SetPaused(true);
}

void LevelManager::ResetCounters() {
  _currentBossCount = 0;
  _currentMiniBossCount = 0;
  _currentSubLevel = 0;
}

}  // namespace game
