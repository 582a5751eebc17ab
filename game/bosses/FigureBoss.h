#pragma once
// The formation through which the generator brings a boss onto the field: it takes the boss from
// its pool at the first cell of a random layout and initialises it with the cell's share of the
// hit points, as red, of the cell's kind. It counts as moving while its boss lives, so the
// generator keeps it until the boss is dead; the boss returns to its pool by itself.

#include "engine/Ref.h"
#include "game/battlefield/FigureBase.h"
#include "game/bosses/BossBase.h"

namespace game {

class FigureBoss : public FigureBase {
 public:
  // The red share of a cell's hit points.
  static constexpr double RED_FACTOR = 2.0;

  bool IsMoving() override;
  void Initialization(double maxHp, FigureComplexity complexity) override;
  void Refresh() override;

  BossBase* boss() const { return _boss.Get(); }

 protected:
  virtual PoolTag BossPool() const { return PoolTag::Boss; }

 private:
  engine::Ref<BossBase> _boss;
};

}  // namespace game
