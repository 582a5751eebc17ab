#pragma once
// A line whose colours are drawn anew at every spawn: of its first five cells, two to four are
// red or orange depending on the complexity, the rest of the line is green. The layout's own
// cell colours are ignored.

#include <array>

#include "game/battlefield/FigureBase.h"

namespace game {

class LineFigure : public FigureBase {
 public:
  // The cells the colour draw covers.
  static constexpr int COLOR_CELLS = 5;

  struct ColorDraw {
    std::array<bool, COLOR_CELLS> red{};
    std::array<bool, COLOR_CELLS> orange{};
  };

  // Hard: 2 or 3 red, the rest of the five orange. Average: 2 to 4 red and 4 cells red or orange
  // in all. Easy: 0 or 1 red and 3 or 4 cells red or orange in all. The red cells are drawn
  // first, then the orange ones from what is left.
  static ColorDraw DrawColors(FigureComplexity complexity);

  // True while a live tank of it can still drive onto the screen.
  bool IsMoving() override { return HasLiveTank(true); }
  void Initialization(double maxHp, FigureComplexity complexity) override;
};

}  // namespace game
