/*
 * Shifts the positive cells of a grid by one amount in place and hands back the same grid.
 */
#include "game/frame/Common.h"

namespace game {

std::vector<std::vector<int>>& Common::AddNotZero(std::vector<std::vector<int>>& grid, int value) {
  for (auto& row : grid) {
    for (int& cell : row) {
      if (cell > 0) cell += value;
    }
  }
  return grid;
}

}  // namespace game
