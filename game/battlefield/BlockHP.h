#pragma once
// How much of a formation's hit points a block of each colour grade gets.

#include "game/frame/ColorsTypes.h"

namespace game {

class BlockHP {
 public:
  // RED 2.0, ORANGE 1.0, GREEEN 0.2; any other value 1.0.
  static double GetMultiplier(ColorBlockType colorType);
};

}  // namespace game
