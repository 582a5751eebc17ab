/*
 * Counts lost runs and deaths by cause from two game events, and writes the totals into the
 * summary.
 */
#include "app/LossSummary.h"

#include "game/combat/Player.h"
#include "game/frame/GameStatus.h"

namespace app {

std::string_view DeathCauseName(game::DamageSource cause) {
  switch (cause) {
    case game::DamageSource::Block:
      return "blocks";
    case game::DamageSource::BossShell:
      return "boss_shells";
    case game::DamageSource::Rocket:
      return "rockets";
    case game::DamageSource::EnemyShell:
      return "enemy_shells";
    case game::DamageSource::Other:
      break;
  }
  return "other";
}

LossSummary::LossSummary() {
  // Both handlers capture `this`, so the object has to stay at one address while subscribed. The
  // cause's numeric value is the array index, so it must stay below the size of DEATH_CAUSES.
  onLose_ = game::GameStatus::LoseE.Subscribe([this] { ++losses_; });
  onDead_ = game::Player::OnDeadEvent.Subscribe(
      [this](game::DamageSource cause) { ++deaths_[static_cast<size_t>(cause)]; });
}

void LossSummary::AddTo(nlohmann::ordered_json& summary) const {
  summary["losses"] = losses_;
  nlohmann::ordered_json& by = summary["deaths_by"];
  for (const game::DamageSource cause : DEATH_CAUSES) by[DeathCauseName(cause)] = deaths(cause);
}

}  // namespace app
