/*
 * Builds one spawn of a line and decides which cells are red, orange or green. Initialization
 * picks a layout at random, gets two sets of cell indexes from DrawColors, then passes each filled
 * cell to BuildCell with its colour. The sets cannot overlap, because both draws take from the
 * same CellsLeft, which loses a cell as it is drawn.
 */
#include "game/battlefield/LineFigure.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"

namespace game {
namespace {

// The cells not yet drawn, in order; in place, so that a spawn allocates nothing.
struct CellsLeft {
  std::array<int, LineFigure::COLOR_CELLS> cells{0, 1, 2, 3, 4};
  int count = LineFigure::COLOR_CELLS;
};

// Moves `count` members, each picked at random, from `left` into `set`.
void DrawInto(CellsLeft& left, std::array<bool, LineFigure::COLOR_CELLS>& set, int count) {
  for (int drawn = 0; drawn < count && left.count > 0; ++drawn) {
    const auto index = static_cast<size_t>(engine::Random::Range(0, left.count));
    set[static_cast<size_t>(left.cells[index])] = true;
    // Closes the gap so that the cells still available stay at the front: drawing index 1 from 0,
    // 1, 2, 3, 4 leaves 0, 2, 3, 4 and a count of 4.
    std::copy(left.cells.begin() + static_cast<std::ptrdiff_t>(index) + 1,
              left.cells.begin() + left.count, left.cells.begin() + static_cast<std::ptrdiff_t>(index));
    --left.count;
  }
}

}  // namespace

LineFigure::ColorDraw LineFigure::DrawColors(FigureComplexity complexity) {
  int red = 0;
  int orange = 0;
  switch (complexity) {
    case FigureComplexity::Hard:
      red = engine::Random::Range(2, 4);
      orange = 5 - red;
      break;
    case FigureComplexity::Average:
      red = engine::Random::Range(2, 5);
      orange = 4 - red;
      break;
    case FigureComplexity::Easy:
      red = engine::Random::Range(0, 2);
      // The range gives the total, not the orange count: a total of 3 with 1 red leaves 2 orange.
      orange = engine::Random::Range(3, 5) - red;
      break;
  }
  ColorDraw draw;
  CellsLeft left;
  DrawInto(left, draw.red, red);
  DrawInto(left, draw.orange, orange);
  return draw;
}

void LineFigure::Initialization(double maxHp, FigureComplexity complexity) {
  if (Variants().empty()) {
    engine::Debug::LogWarning("Figure, " + gameObject().name() + ", has no layout!");
    return;
  }
  const FigureVariant& chosen = Variants()[static_cast<size_t>(
      engine::Random::Range(0, static_cast<int>(Variants().size())))];
  const ColorDraw draw = DrawColors(complexity);
  for (size_t i = 0; i < chosen.Data.size(); ++i) {
    const FigureBlockData* cell = chosen.Data[i].Get();
    // An empty cell still uses up its index, so a colour drawn for it is not passed on to another
    // cell.
    if (!cell) continue;
    ColorBlockType color = ColorBlockType::GREEEN;
    if (i < COLOR_CELLS && draw.red[i]) {
      color = ColorBlockType::RED;
    } else if (i < COLOR_CELLS && draw.orange[i]) {
      color = ColorBlockType::ORANGE;
    }
    BuildCell(*cell, maxHp, color, cell->TankVariant());
  }
}

}  // namespace game
