#pragma once
// The common base of the mini-boss and the boss: a unit whose fight the rest of the game follows
// through these events (the HUD, the progress bar, the level manager, the figure generator, the
// perk offering, the gun manager).

#include "engine/Event.h"
#include "engine/WorldLocal.h"
#include "game/combat/Unit.h"
#include "game/ui/ColorsTypes.h"

namespace game {

class BossBase : public Unit {
 public:
  // The block colour given at initialization; shells colour their impact with it.
  ColorBlockType GetColor() const { return _colorType; }
  void TakeShellHit(double dmg, bool isCrit, AbilityType abilityType,
                    ColorBlockType& impactColor) override {
    impactColor = _colorType;
    TakeDamage(dmg, isCrit, abilityType);
  }

  // At the end of every initialization.
  static inline engine::WorldEvent<BossBase&> OnBossSpawn;
  // After every accepted hit, with the hit points actually removed.
  static inline engine::WorldEvent<double> OnBossTakeDamage;
  // At death, first.
  static inline engine::WorldEvent<BossBase&> OnCrashEvent;
  // At death, right after OnCrashEvent.
  engine::Event<BossBase&> OnThisCrashEvent;

 protected:
  ColorBlockType _colorType = ColorBlockType::GREEEN;
};

}  // namespace game
