#pragma once
// The boss part of the headless summary: the bosses and mini-bosses killed in the session and
// the stage the level title shows.

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/Event.h"

namespace app {

class BossSummary {
 public:
  BossSummary();

  // Adds bosses_killed, minibosses_killed and stage.
  void AddTo(nlohmann::ordered_json& summary) const;

 private:
  int64_t bossesKilled_ = 0;
  int64_t miniBossesKilled_ = 0;
  engine::Subscription onCrash_;
};

}  // namespace app
