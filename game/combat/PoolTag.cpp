/*
 * Turns a pool tag into text through a linear scan of its name table.
 */
#include "game/combat/PoolTag.h"

namespace game {

std::string PoolTagName(PoolTag tag) {
  for (const auto& [member, name] : engine::EnumNames<PoolTag>::VALUES) {
    if (member == tag) return name;
  }
  return std::to_string(static_cast<int32_t>(tag));
}

}  // namespace game
