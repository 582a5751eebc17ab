/*
 * Gives the factor by which FigureBase::BuildCell scales hit points, so 100 becomes 200 on RED and
 * 20 on GREEEN.
 */
#include "game/battlefield/BlockHP.h"

namespace game {

double BlockHP::GetMultiplier(ColorBlockType colorType) {
  switch (colorType) {
    case ColorBlockType::RED:
      return 2.0;
    case ColorBlockType::ORANGE:
      return 1.0;
    case ColorBlockType::GREEEN:
      return 0.2;
  }
  return 1.0;
}

}  // namespace game
