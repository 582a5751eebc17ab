#pragma once
// When the perk choice opens during a run: one second after the 2nd formation the tank passes in
// a level and then after every 5th, and one second after each boss death (the boss variant, which
// also restarts the count). An offer that falls due while the game is paused or out of play is
// dropped, not postponed.

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace game {

class BossBase;

class AbilityGiver : public engine::Component {
 public:
  static constexpr int FIRST_TARGET = 2;
  static constexpr int NEXT_TARGET = 5;
  static constexpr float SHOW_DELAY = 1.0f;  // seconds of game time after the trigger

  // Open the panel now if the game is in play and not paused.
  static void ShowPanel();
  static void ShowBossPanel();
  // Offers perks in a second, on a schedule of the caller's own.
  void ShowPerks();

  int targetFigure = FIRST_TARGET;
  int spawnedFigures = 0;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void NewGame();
  void Generator_OnPlayerReachFigure(int count);
  void OnBossCrash(BossBase& boss);

  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
