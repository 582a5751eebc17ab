/*
 * Keeps session totals by subscribing to three game events on construction; the handlers capture
 * this, so the object must stay at its address while they are subscribed.
 */
#include "app/ScreenCounters.h"

#include "game/frame/GameStatus.h"
#include "game/ui/UIManager.h"

namespace app {

ScreenCounters::ScreenCounters()
    : onCoins_(game::UIManager::OnCoinsCredited.Subscribe([this](double coins) { coinsEarned_ += coins; })),
      onUpgrade_(game::UIManager::OnUpgradeBought.Subscribe([this] { ++upgradesBought_; })),
      onContinue_(game::GameStatus::ContinueLevelE.Subscribe([this] { ++continues_; })) {}

void ScreenCounters::AddTo(nlohmann::ordered_json& summary) const {
  summary["coins_earned"] = coinsEarned_;
  summary["upgrades_bought"] = upgradesBought_;
  summary["continues"] = continues_;
}

}  // namespace app
