/*
 * Counts boss and mini-boss deaths from the crash event for as long as the object lives, and
 * writes the counts into the summary.
 */
#include "app/BossSummary.h"

#include "engine/World.h"
#include "game/bosses/BossBase.h"
#include "game/bosses/LevelManager.h"

namespace app {

BossSummary::BossSummary() {
  onCrash_ = game::BossBase::OnCrashEvent.Subscribe([this](game::BossBase& boss) {
    if (boss.TankType() == game::TankType::BOSS) ++bossesKilled_;
    if (boss.TankType() == game::TankType::MINIBOSS) ++miniBossesKilled_;
  });
}

void BossSummary::AddTo(nlohmann::ordered_json& summary) const {
  summary["bosses_killed"] = bossesKilled_;
  summary["minibosses_killed"] = miniBossesKilled_;
  const auto* manager = engine::World::Current().FindObjectOfType<game::LevelManager>(true);
  // Sub-levels count from 0 and stages from 1; without a level manager the stage is 1.
  summary["stage"] = manager ? manager->currentSubLevel() + 1 : 1;
}

}  // namespace app
