/*
 * Turns a random layout into one live boss: it picks a variant, spawns from the pool at the first
 * cell's position and hands the boss its hit points, colour, tank variant and the player's offset.
 * The figure then keeps just a reference, through which IsMoving follows the boss's hit points.
 * BossPool lets a derived figure choose the pool while the rest stays shared.
 */
#include "game/bosses/FigureBoss.h"

#include <cstdio>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "game/battlefield/GamePlace.h"
#include "game/combat/PlayerCharacteristic.h"
#include "game/combat/PoolManager.h"

namespace game {

// Also false before a boss is spawned or when spawning failed, so an empty figure does not count
// as moving.
bool FigureBoss::IsMoving() {
  const BossBase* held = _boss.Get();
  return held && held->HP() > 0.0;
}

void FigureBoss::Refresh() {
  FigureBase::Refresh();
  // Drops the reference only; the boss itself is not returned here.
  _boss.Reset();
}

void FigureBoss::Initialization(double maxHp, FigureComplexity /*complexity*/) {
  const std::vector<FigureVariant>& variants = Variants();
  if (variants.empty() || variants.front().Data.empty()) {
    engine::Debug::LogError("Boss figure \"" + gameObject().name() + "\" has no layout!");
    return;
  }
  const FigureVariant& layout =
      variants[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(variants.size())))];
  // The check above covers the first variant, while the drawn one may be another and is tested
  // here.
  const FigureBlockData* cell = layout.Data.empty() ? nullptr : layout.Data.front().Get();
  if (!cell) return;
  float offset = 0.0f;
  if (const PlayerCharacteristic* player = PlayerCharacteristic::GetInstance())
    offset = player->transform().position().z - GamePlace::GetBottomBorder();
  // Formatted as std::to_string does, on the stack: a line per boss allocates nothing.
  char line[64];
  std::snprintf(line, sizeof line, "Plyer offset: %f", static_cast<double>(offset));
  engine::Debug::Log(line);
  IPoolObj* obj = BossPool() == PoolTag::MiniBoss ? SpawnMiniBoss(cell->Position())
                                                  : SpawnBoss(cell->Position());
  if (!obj) return;
  auto* spawned = dynamic_cast<BossBase*>(obj);
  if (!spawned) {
    engine::Debug::LogError("Boss figure, the object of pool " + PoolTagName(BossPool()) +
                            " is no boss!");
    // Handed back because no figure would keep track of it.
    PoolManager::ReturnedToPool(*obj);
    return;
  }
  _boss = engine::Ref<BossBase>(spawned);
  // With maxHp 100 and a multiplier of 1.5 the boss gets 300.
  spawned->Initialization(static_cast<double>(cell->HpMultiplier()) * maxHp * RED_FACTOR,
                          ColorBlockType::RED, cell->TankVariant(), offset);
}

}  // namespace game
