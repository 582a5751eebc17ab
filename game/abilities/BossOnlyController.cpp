#include "game/abilities/BossOnlyController.h"

#include <iterator>

#include "engine/content/Fields.h"
#include "game/abilities/UISelectAbility.h"
#include "game/battlefield/GameTimer.h"
#include "game/bosses/BossBase.h"
#include "game/frame/ProjectContext.h"

namespace game {
namespace {

constexpr GunType GUN_OF_BUTTON[] = {GunType::GATLING, GunType::TOWER, GunType::ROCKETLAUNCHER};

// In play and not paused, or out of play for good.
bool BossOnlyOfferCanGo() {
  return ProjectContext::IsPlaying() ||
         ProjectContext::GameStatus().CurrentStatus() != GameStatus::Status::Play;
}

}  // namespace

void BossOnlyController::LoadFields(engine::FieldReader& reader) {
  reader.Read(_fields);
}

void BossOnlyController::Awake() {
  if (Generator* generator = _fields.generator.Get()) generator->SetBossOnly();
  if (BossGunsManager* guns = _fields.bossGunsManager.Get()) guns->fields().isBossOnly = true;
  // As it wakes rather than at its Start: a run started in the scene's first frame (--play) must
  // find the controller listening.
  const auto newRun = [this] { Offer(Choice::Perks); };
  _subscriptions.push_back(GameStatus::StartNewGameE.Subscribe(newRun));
  _subscriptions.push_back(GameStatus::NextLevelE.Subscribe(newRun));
  _subscriptions.push_back(GameStatus::MenuE.Subscribe([this] { ResetRun(); }));
  _subscriptions.push_back(BossBase::OnCrashEvent.Subscribe([this](BossBase&) { OnBossCrash(); }));
  _subscriptions.push_back(
      UISelectAbility::OnChoiceMade.Subscribe([this](int index) { OnActivePowerUp(index); }));
}

void BossOnlyController::OnDestroy() {
  _subscriptions.clear();
}

void BossOnlyController::ShowBossPanel() {
  UISelectAbility::ShowBossPanel();
}

void BossOnlyController::OnActivePowerUp(int index) {
  if (!isWaitingGun) {
    ++perksCount;
    if (perksCount < _fields.targetPerks * cycleCount) {
      Offer(Choice::Perks);
      return;
    }
    isWaitingGun = true;
    ShowBossPanelLater();
    return;
  }
  BossGunsManager* guns = _fields.bossGunsManager.Get();
  if (guns && index >= 0 && index < static_cast<int>(std::size(GUN_OF_BUTTON))) {
    const GunType gun = GUN_OF_BUTTON[index];
    if (isBossGunsShowed) {
      guns->OnSecondgunSelected(gun);
    } else {
      guns->OnGunSelected(gun);
    }
  }
  Generator* generator = _fields.generator.Get();
  if (miniBossCount <= 1) {
    GameTimer::Instance()->IncreaseTimer(miniBossCount == 0 ? FIRST_MINI_BOSS_TIME
                                                            : SECOND_MINI_BOSS_TIME);
    if (generator) generator->SpawnMiniBoss();
    ++miniBossCount;
    return;
  }
  if (isBossGunsShowed) {
    GameTimer::Instance()->IncreaseTimer(BOSS_TIME);
    if (generator) generator->SpawnBoss();
    ++bossCount;
    return;
  }
  isBossGunsShowed = true;
  ShowBossPanelLater();
}

void BossOnlyController::ShowBossPanelLater() {
  Offer(Choice::Guns);
}

void BossOnlyController::Offer(Choice choice) {
  StopRoutine(_offer);
  _offer = StartRoutine(OfferInPlay(choice));
}

engine::Routine BossOnlyController::OfferInPlay(Choice choice) {
  co_await engine::Seconds{SHOW_DELAY};
  // The perk offering drops an offer that falls due in a pause (the consent panel, an ad); this
  // mode has no other way on, so its offer waits for play instead.
  co_await engine::Until{&BossOnlyOfferCanGo};
  if (!ProjectContext::IsPlaying()) co_return;
  if (choice == Choice::Guns) {
    ShowBossPanel();
  } else {
    AbilityGiver::ShowPanel();
  }
}

void BossOnlyController::OnBossCrash() {
  isWaitingGun = false;
  ++cycleCount;
  if (bossCount != 1) return;
  // The level manager may have closed the run with its win already.
  if (ProjectContext::GameStatus().CurrentStatus() == GameStatus::Status::Play) {
    ProjectContext::GameStatus().SetStatus(GameStatus::Status::Lose);
  }
  ResetRun();
}

void BossOnlyController::ResetRun() {
  StopRoutine(_offer);
  perksCount = 0;
  miniBossCount = 0;
  bossCount = 0;
  cycleCount = 1;
  isWaitingGun = false;
  // Cleared with the rest, or every gun choice of a later run would set the secondary kind and
  // the boss would keep the main gun of this one.
  isBossGunsShowed = false;
}

}  // namespace game
