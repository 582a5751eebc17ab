#pragma once
// Short labels of the perk kinds.

#include <string>

#include "game/combat/AbilityType.h"

namespace game {

class AbilityName {
 public:
  // "FRONT", "SIDE", "SPEED", "DAMAGE", "BOUNCE", "ALLIES", "LASER", "BLAST" or "SHIELD"; any
  // other kind has no label: the error is logged and "None" returned.
  static std::string GetName(AbilityType type);
};

}  // namespace game
