/*
 * Turns formation counts and boss deaths into delayed openings of the perk choice. New games and
 * level changes reset the counters, and the playing check runs when the delay ends, not at the
 * trigger.
 */
#include "game/abilities/AbilityGiver.h"

#include "game/abilities/UISelectAbility.h"
#include "game/battlefield/Generator.h"
#include "game/bosses/BossBase.h"
#include "game/frame/ProjectContext.h"

namespace game {
void AbilityGiver::Start() {
  _subscriptions.push_back(GameStatus::StartNewGameE.Subscribe([this] { NewGame(); }));
  _subscriptions.push_back(GameStatus::NextLevelE.Subscribe([this] { NewGame(); }));
  _subscriptions.push_back(
      Generator::OnPlayerReachFigure.Subscribe([this](int count) { Generator_OnPlayerReachFigure(count); }));
  _subscriptions.push_back(BossBase::OnCrashEvent.Subscribe([this](BossBase& boss) { OnBossCrash(boss); }));
}

void AbilityGiver::OnDestroy() {
  _subscriptions.clear();
}

void AbilityGiver::ShowPanel() {
  if (ProjectContext::IsPlaying()) UISelectAbility::ShowPanel(false);
}

void AbilityGiver::ShowBossPanel() {
  if (ProjectContext::IsPlaying()) UISelectAbility::ShowPanel(true);
}

void AbilityGiver::ShowPerks() {
  Invoke([] { ShowPanel(); }, SHOW_DELAY);
}

void AbilityGiver::NewGame() {
  targetFigure = FIRST_TARGET;
  spawnedFigures = 0;
}

void AbilityGiver::Generator_OnPlayerReachFigure(int count) {
  // spawnedFigures holds the count at the last offer, so offers fall at 2, 7, 12 and so on. The
  // test is for equality, so it needs every count to be reported.
  if (count - spawnedFigures != targetFigure) return;
  spawnedFigures += targetFigure;
  targetFigure = NEXT_TARGET;
  Invoke([] { ShowPanel(); }, SHOW_DELAY);
}

void AbilityGiver::OnBossCrash(BossBase& /*boss*/) {
  Invoke([] { ShowBossPanel(); }, SHOW_DELAY);
  // Only the base returns to 0; targetFigure keeps its pending value.
  spawnedFigures = 0;
}

}  // namespace game
