/*
 * Fills a formation with pooled objects and empties it again. Every spawn goes through Place,
 * which takes the object, sets its world position and keeps track of the one farthest up the
 * field. Blocks are also made children of the figure and listed, and that list drives both the
 * search for live tanks and the hand-back in Destroy. A copy used again needs Destroy, then
 * Refresh, before it is filled anew.
 */
#include "game/battlefield/FigureBase.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/content/Fields.h"
#include "game/battlefield/BlockHP.h"
#include "game/battlefield/GamePlace.h"
#include "game/combat/PoolManager.h"

namespace game {

glm::vec3 FigureBase::TopPosition() const {
  if (engine::GameObject* top = _topPlace.Get()) return top->transform().position();
  return transform().position();
}

void FigureBase::Destroy() {
  for (const engine::Ref<Block>& held : _blocks) {
    Block* block = held.Get();
    if (!block) continue;
    // Out of the figure first, so that destroying the figure does not take the block along.
    block->transform().SetParent(nullptr, true);
    PoolManager::ReturnedToPool(*block);
  }
  _blocks.clear();
}

// Only forgets: blocks still listed here would stay children of the figure without going back to
// their pool, so Destroy has to run first. Clearing the list keeps its reserved room.
void FigureBase::Refresh() {
  _blocks.clear();
  _topPlace.Reset();
}

bool FigureBase::HavComplexity(FigureComplexity complexity) const {
  return std::any_of(_fields._variants.begin(), _fields._variants.end(),
                     [complexity](const FigureVariant& v) { return v.Complexity == complexity; });
}

Block* FigureBase::Spawn(const glm::vec3& localPosition, game::TankType tankType) {
  const PoolTag tag = tankType == game::TankType::NOTANK ? PoolTag::Block : PoolTag::Tank;
  IPoolObj* obj = Place(tag, localPosition);
  if (!obj) return nullptr;
  auto* block = dynamic_cast<Block*>(obj);
  if (!block) {
    engine::Debug::LogError("Figure, spawn, the object of pool " + PoolTagName(tag) +
                            " is not a block!");
    // The object has already left its pool, so it is handed back before giving up; otherwise it
    // would be lost to later spawns.
    PoolManager::ReturnedToPool(*obj);
    return nullptr;
  }
  block->transform().SetParent(&transform(), true);
  _blocks.emplace_back(block);
  return block;
}

IPoolObj* FigureBase::SpawnBoss(const glm::vec3& localPosition) {
  return Place(PoolTag::Boss, localPosition);
}

IPoolObj* FigureBase::SpawnMiniBoss(const glm::vec3& localPosition) {
  return Place(PoolTag::MiniBoss, localPosition);
}

// `poolType` picks only the pool, while the cell's own variant decides how the block is
// initialised, so a caller may pass two different kinds. With maxHp 200, a cell share of 0.5 and a
// colour multiplier of 2, the block gets 200 hit points.
Block* FigureBase::BuildCell(const FigureBlockData& cell, double maxHp, ColorBlockType color,
                             game::TankType poolType) {
  Block* block = Spawn(cell.Position(), poolType);
  if (!block) return nullptr;
  const double hp =
      static_cast<double>(cell.HpMultiplier()) * maxHp * BlockHP::GetMultiplier(color);
  block->Initialization(hp, color, cell.TankVariant());
  if (cell.TankVariant() == game::TankType::TANK_BLOCK) {
    block->InitializationTank(cell.TankMove(), cell.TankAttack());
  }
  return block;
}

bool FigureBase::HasLiveTank(bool onlyOnScreen) const {
  const float bottom = onlyOnScreen ? GamePlace::GetBottomBorder() : 0.0f;
  for (const engine::Ref<Block>& held : _blocks) {
    const Block* block = held.Get();
    if (!block || !block->isLife() || block->TankType() != game::TankType::TANK_BLOCK) continue;
    // One block length of slack: with the bottom edge at z 0 and blocks 2.2 long, a tank at -2
    // still counts, one at -2.5 does not.
    if (!onlyOnScreen || block->transform().position().z + Block::SIZE > bottom) return true;
  }
  return false;
}

IPoolObj* FigureBase::Place(PoolTag tag, const glm::vec3& localPosition) {
  IPoolObj* obj = PoolManager::TakeFromPool(tag);
  if (!obj) return nullptr;
  engine::Transform& placed = obj->PoolGameObject().transform();
  placed.SetPosition(transform().position() + localPosition * Block::SIZE);
  // Strictly greater, so among objects in the same row the first one placed stays the top.
  if (placed.position().z > TopPosition().z)
    _topPlace = engine::Ref<engine::GameObject>(&obj->PoolGameObject());
  return obj;
}

void FigureBase::MakeRoomForBlocks() {
  // The layout's cells stay children beside the blocks, so both are counted. The capacity was set
  // in LoadFields, which must have run before.
  transform().ReserveChildren(transform().childCount() + _blocks.capacity());
}

void FigureBase::KeepLayoutInactive() {
  for (const FigureVariant& variant : _fields._variants) {
    for (const engine::Ref<FigureBlockData>& held : variant.Data) {
      if (FigureBlockData* cell = held.Get()) cell->gameObject().SetActive(false);
    }
  }
}

void FigureBase::LoadFields(engine::FieldReader& reader) {
  reader.Read(_fields);
  // Room for its largest layout now, so that filling the figure in play allocates nothing.
  size_t cells = 0;
  for (const FigureVariant& variant : _fields._variants) cells = std::max(cells, variant.Data.size());
  _blocks.reserve(cells);
}

}  // namespace game
