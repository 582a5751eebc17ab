#pragma once
// Paces the boss-only mode: no formations come; the player collects `targetPerks` perks a stage,
// picks the gun of each mini-boss and then the boss's main and secondary guns on the perk panel's
// gun choice, and fights two mini-bosses and then the boss, which ends the run.
//
// With targetPerks 3: three perks; gun; mini-boss 1; the boss offer and more perks up to 6; gun;
// mini-boss 2; perks up to 9; the boss's main gun; its secondary gun; the boss. The perk count is
// cumulative over the run. Present in a scene, the controller switches the generator and the gun
// manager into the mode as it wakes.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/content/FieldsFwd.h"
#include "game/abilities/AbilityGiver.h"
#include "game/battlefield/Generator.h"
#include "game/bosses/BossGunsManager.h"

namespace game {

class BossOnlyController : public engine::Component {
 public:
  // The play timer at each encounter's spawn, so its hit points match a normal level's there.
  static constexpr float FIRST_MINI_BOSS_TIME = 51.0f;
  static constexpr float SECOND_MINI_BOSS_TIME = 115.0f;
  static constexpr float BOSS_TIME = 173.0f;
  static constexpr float SHOW_DELAY = AbilityGiver::SHOW_DELAY;  // seconds of game time

  struct Fields {
    engine::Ref<Generator> generator;
    engine::Ref<BossGunsManager> bossGunsManager;
    int32_t targetPerks = 3;  // perks per stage
    template <class V>
    void VisitFields(V& visit) {
      visit("generator", generator);
      visit("bossGunsManager", bossGunsManager);
      visit("targetPerks", targetPerks);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // A choice on the perk panel: a perk, or on the gun panel button 0 GATLING, 1 TOWER,
  // 2 ROCKETLAUNCHER (any other index chooses no gun).
  void OnActivePowerUp(int index);
  // The gun choice of the perk panel.
  static void ShowBossPanel();

  int32_t perksCount = 0;
  int32_t cycleCount = 1;  // the stage, from 1
  int32_t miniBossCount = 0;
  int32_t bossCount = 0;
  bool isWaitingGun = false;
  bool isBossGunsShowed = false;  // the boss's main gun is chosen: the next choice is secondary

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnBossCrash();
  void ResetRun();
  void ShowBossPanelLater();
  enum class Choice { Perks, Guns };
  // The choice a second from now, or as soon after as the game is in play and not paused.
  void Offer(Choice choice);
  engine::Routine OfferInPlay(Choice choice);

  Fields _fields;
  std::vector<engine::Subscription> _subscriptions;
  engine::RoutineHandle _offer;
};

}  // namespace game
