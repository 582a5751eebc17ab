#pragma once
// What the screens add to the summary line: coins credited to the balance over the session
// ("coins_earned"), upgrade levels bought ("upgrades_bought") and continues taken ("continues").

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/Event.h"

namespace app {

class ScreenCounters {
 public:
  ScreenCounters();
  void AddTo(nlohmann::ordered_json& summary) const;

 private:
  double coinsEarned_ = 0.0;
  int64_t upgradesBought_ = 0;
  int64_t continues_ = 0;
  engine::Subscription onCoins_;
  engine::Subscription onUpgrade_;
  engine::Subscription onContinue_;
};

}  // namespace app
