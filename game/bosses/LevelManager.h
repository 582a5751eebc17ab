#pragma once
// Decides when a level is won. Each level has a target number of bosses and mini-bosses; the
// manager counts those that appear, and when one dies while both counts have reached their
// targets the status becomes Win and play pauses. The mini-bosses met so far are the level's
// sub-level, which the level title shows. The counters run from a level's start to its win;
// losing and continuing keeps them.

#include <cstdint>
#include <vector>

#include "engine/Event.h"
#include "engine/WorldLocal.h"
#include "engine/content/FieldsFwd.h"
#include "game/frame/Singleton.h"

namespace game {

struct LevelSetting {
  int32_t targetBossCount = 1;
  int32_t targetMiniBossCount = 2;
  template <class V>
  void VisitFields(V& visit) {
    visit("targetBossCount", targetBossCount);
    visit("targetMiniBossCount", targetMiniBossCount);
  }
};

class BossBase;

class LevelManager : public Singleton<LevelManager> {
 public:
  struct Fields {
    // Entry i is level i + 1; later levels use the last entry. Content gives at least one.
    std::vector<LevelSetting> _levelSettings{LevelSetting{}};
    template <class V>
    void VisitFields(V& visit) {
      visit("_levelSettings", _levelSettings);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  int Level() const;
  LevelSetting CurrentLevelSetting() const;
  int currentBossCount() const { return _currentBossCount; }
  int currentMiniBossCount() const { return _currentMiniBossCount; }
  int currentSubLevel() const { return _currentSubLevel; }

  // The level title listens; nothing raises it.
  static inline engine::WorldEvent<> OnLevelUpdated;

 protected:
  void InitializationSingleton() override;
  void DestroySingleton() override;

 private:
  void OnBossSpawn(const BossBase& boss);
  void OnBossCrash();
  void ResetCounters();

  Fields _fields;
  int _currentBossCount = 0;
  int _currentMiniBossCount = 0;
  int _currentSubLevel = 0;
  engine::Subscription _onSpawn;
  engine::Subscription _onCrash;
  engine::Subscription _onStartNewGame;
};

}  // namespace game
