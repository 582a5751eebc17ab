#pragma once
// A formation drawn as laid out: a layout of the asked complexity (an Easy one when the figure
// has none of it), every cell in its own colour.

#include "game/battlefield/FigureBase.h"

namespace game {

class DefaultFigure : public FigureBase {
 public:
  // True while a live tank of it can still drive onto the screen.
  bool IsMoving() override { return HasLiveTank(true); }
  void Initialization(double maxHp, FigureComplexity complexity) override;
};

}  // namespace game
