#pragma once

#include <vector>

namespace game {

struct Common {
  // Adds `value` to every cell above 0; cells of 0 or less stay as they are. Returns the grid.
  static std::vector<std::vector<int>>& AddNotZero(std::vector<std::vector<int>>& grid, int value);
};

}  // namespace game
