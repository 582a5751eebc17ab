#pragma once
// The perk part of the headless summary: how many perks were picked, and the level of every perk
// the tank holds at the end, by the perk kind's name.

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/Event.h"
#include "engine/World.h"

namespace app {

class PerkSummary {
 public:
  PerkSummary();
  // Adds "perks_taken" and "perks" to `summary`.
  void Write(const engine::World& world, nlohmann::ordered_json& summary) const;

 private:
  int64_t _taken = 0;
  engine::Subscription _onPowerUp;
};

}  // namespace app
