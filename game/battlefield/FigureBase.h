#pragma once
// A formation of the battlefield: a template holding one or more layouts ("variants") of cells.
// When the generator places a copy above the screen, the figure picks a layout and fills its
// cells with blocks and tanks from the pools, as children of the figure, so that a figure that
// moves takes them along. It stands there while the player drives past, until the generator
// removes it and it hands its blocks back. The generator uses its copies again (FigurePools.h).

#include <glm/vec3.hpp>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "game/battlefield/Block.h"
#include "game/battlefield/BlockTypes.h"
#include "game/battlefield/FigureVariant.h"
#include "game/combat/IPoolObj.h"

namespace game {

class FigureBase : public engine::Component {
 public:
  struct Fields {
    int _sizeY = 1;  // length along the field, in cells
    std::vector<FigureVariant> _variants;
    template <class V>
    void VisitFields(V& visit) {
      visit("_sizeY", _sizeY);
      visit("_variants", _variants);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // True while the figure must stay even below the screen.
  virtual bool IsMoving() = 0;
  // Fills the figure, once, right after the generator has placed it.
  virtual void Initialization(double maxHp, FigureComplexity complexity) = 0;

  // The world position of the topmost spawned cell (the figure's own until one is spawned).
  glm::vec3 TopPosition() const;
  int SizeY() const { return _fields._sizeY; }
  // Returns every block it spawned to its pool, dead or alive. The generator then takes the
  // figure off the field.
  void Destroy();
  // Forgets what its last time on the field left, so that a copy used again is as a new one.
  virtual void Refresh();
  // Called on a copy made in advance: room for its largest layout's blocks among its children.
  void MakeRoomForBlocks();
  // Called on a copy made in advance: its layout's cells, data read at each spawn, go inactive,
  // so that they are not woken with the figure every time it comes into play.
  void KeepLayoutInactive();
  bool HavComplexity(FigureComplexity complexity) const;

  const std::vector<engine::Ref<Block>>& Blocks() const { return _blocks; }
  const std::vector<FigureVariant>& Variants() const { return _fields._variants; }

 protected:
  // [SECTION] Spawning, at the figure's position plus the cell's position × Block::SIZE.
  // A block from the Tank pool for any kind but NOTANK, else from the Block pool; nullptr when
  // the pool has none.
  Block* Spawn(const glm::vec3& localPosition, game::TankType tankType);
  // Bosses are not kept among the blocks: they return to their pool themselves.
  IPoolObj* SpawnBoss(const glm::vec3& localPosition);
  IPoolObj* SpawnMiniBoss(const glm::vec3& localPosition);

  // Spawns the block of `cell` from the pool of `poolType` and initialises it with the cell's
  // share of `maxHp` in `color` (and its tank set-up); nullptr when the pool has none.
  Block* BuildCell(const FigureBlockData& cell, double maxHp, ColorBlockType color,
                   game::TankType poolType);

  // A live TANK_BLOCK cell, wherever it is, or only one that can still drive onto the screen.
  bool HasLiveTank(bool onlyOnScreen) const;

 private:
  IPoolObj* Place(PoolTag tag, const glm::vec3& localPosition);

  Fields _fields;
  engine::Ref<engine::GameObject> _topPlace;
  std::vector<engine::Ref<Block>> _blocks;
};

}  // namespace game
