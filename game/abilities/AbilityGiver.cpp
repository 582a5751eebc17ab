#include "game/abilities/AbilityGiver.h"

#include "game/abilities/UISelectAbility.h"
#include "game/battlefield/Generator.h"
#include "game/bosses/BossBase.h"
#include "game/frame/ProjectContext.h"

namespace game {
namespace {

bool InPlay() {
  return ProjectContext::GameStatus().CurrentStatus() == GameStatus::Status::Play &&
         !ProjectContext::PauseManager().IsPaused();
}

}  // namespace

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
  if (InPlay()) UISelectAbility::ShowPanel(false);
}

void AbilityGiver::ShowBossPanel() {
  if (InPlay()) UISelectAbility::ShowPanel(true);
}

void AbilityGiver::ShowPerks() {
  Invoke([] { ShowPanel(); }, SHOW_DELAY);
}

void AbilityGiver::NewGame() {
  targetFigure = FIRST_TARGET;
  spawnedFigures = 0;
}

void AbilityGiver::Generator_OnPlayerReachFigure(int count) {
  if (count - spawnedFigures != targetFigure) return;
  spawnedFigures += targetFigure;
  targetFigure = NEXT_TARGET;
  Invoke([] { ShowPanel(); }, SHOW_DELAY);
}

void AbilityGiver::OnBossCrash(BossBase& /*boss*/) {
  Invoke([] { ShowBossPanel(); }, SHOW_DELAY);
  spawnedFigures = 0;
}

}  // namespace game
