#pragma once
// The losses of a session for its summary: the runs that reached Lose, and the tank's deaths by
// what dealt the last hit (see game/combat/DamageSource.h).

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/Event.h"
#include "game/combat/DamageSource.h"

namespace app {

// Every cause in the order the summary and the balance report give them, with their names.
inline constexpr std::array<game::DamageSource, 5> DEATH_CAUSES{
    game::DamageSource::Block, game::DamageSource::BossShell, game::DamageSource::Rocket,
    game::DamageSource::EnemyShell, game::DamageSource::Other};
// "blocks", "boss_shells", "rockets", "enemy_shells", "other".
std::string_view DeathCauseName(game::DamageSource cause);

class LossSummary {
 public:
  LossSummary();

  int64_t losses() const { return losses_; }
  int64_t deaths(game::DamageSource cause) const {
    return deaths_[static_cast<size_t>(cause)];
  }

  // Adds losses and deaths_by (a count per cause).
  void AddTo(nlohmann::ordered_json& summary) const;

 private:
  int64_t losses_ = 0;
  std::array<int64_t, DEATH_CAUSES.size()> deaths_{};
  engine::Subscription onLose_;
  engine::Subscription onDead_;
};

}  // namespace app
