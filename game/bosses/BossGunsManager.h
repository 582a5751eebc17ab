#pragma once
// Decides which large gun each new boss or mini-boss mounts, which pattern a gun fires next and
// which small gun kind a boss's secondary guns use. The large guns' patterns are shared lists
// here, so tuning one changes it for every boss.
//
// Large guns are dealt in cycles of three: the first of a cycle at random, the other two in the
// order TOWER, GATLING, ROCKETLAUNCHER, skipping the one dealt. A boss's secondary guns take the
// small kind of the random first gun of the current cycle.

#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "game/bosses/BossTower.h"
#include "game/bosses/Gatling.h"
#include "game/bosses/GunPattern.h"
#include "game/bosses/GunType.h"
#include "game/bosses/RocketLauncher.h"
#include "game/frame/Singleton.h"

namespace game {

class BossGunsManager : public Singleton<BossGunsManager> {
 public:
  struct Fields {
    bool isBossOnly = false;
    // Templates whose own patterns are the pools of secondary patterns.
    engine::Ref<Gatling> miniGatling;
    engine::Ref<RocketLauncher> miniRocketLauncher;
    engine::Ref<BossTower> miniBossTower;
    std::vector<engine::Ref<GunPattern>> gatlingPatterns;
    std::vector<engine::Ref<GunPattern>> towerPatterns;
    std::vector<engine::Ref<GunPattern>> rocketPatterns;
    bool debug = false;  // forces the two kinds below
    GunType debugFirstGun = GunType::GATLING;
    GunType debugSecondGun = GunType::MINIGATLING;
    template <class V>
    void VisitFields(V& visit) {
      visit("isBossOnly", isBossOnly);
      visit("miniGatling", miniGatling);
      visit("miniRocketLauncher", miniRocketLauncher);
      visit("miniBossTower", miniBossTower);
      visit("gatlingPatterns", gatlingPatterns);
      visit("towerPatterns", towerPatterns);
      visit("rocketPatterns", rocketPatterns);
      visit("debug", debug);
      visit("debugFirstGun", debugFirstGun);
      visit("debugSecondGun", debugSecondGun);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // The large gun kind for a boss or mini-boss being initialised.
  GunType GetGun();
  GunType secondaryGunType() const;
  // A shared pattern of a large kind, other than the last one whenever the list allows.
  PatternBase* GetPattern(GunType type);
  // Two requests in a row get the same pattern, so the two secondary guns fire alike.
  PatternBase* GetSecondaryPattern(GunType type);
  void OnGunSelected(GunType type) { bossOnlyGunType = type; }
  // Only a large kind counts; its small kind becomes the secondary gun of the boss-only mode.
  void OnSecondgunSelected(GunType type);

  const std::vector<GunType>& usedGuns() const { return _usedGuns; }
  GunType firstGunType() const { return _firstGunType; }
  Fields& fields() { return _fields; }

 protected:
  void InitializationSingleton() override;
  void DestroySingleton() override;

 private:
  std::vector<engine::Ref<GunPattern>>* ListOf(GunType type);

  Fields _fields;
  engine::Ref<PatternBase> currentPattern;
  GunType _firstGunType = GunType::MINIGATLING;
  GunType bossOnlyGunType = GunType::GATLING;
  GunType bossOnlySecondaryGun = GunType::MINIGATLING;
  std::vector<GunType> _usedGuns;
  int patternsGived = 0;
  engine::Ref<PatternBase> secondaryPattern;
  engine::Subscription _onPlay;
  engine::Subscription _onMenu;
  engine::Subscription _onBossCrash;
};

}  // namespace game
