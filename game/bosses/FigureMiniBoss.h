#pragma once
// The formation that brings a mini-boss: a boss figure drawing from the mini-boss pool.

#include "game/bosses/FigureBoss.h"

namespace game {

class FigureMiniBoss : public FigureBoss {
 protected:
  PoolTag BossPool() const override { return PoolTag::MiniBoss; }
};

}  // namespace game
