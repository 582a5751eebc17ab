/*
 * Maps perk kinds to short fixed labels, and reports kinds that have none.
 */
#include "game/abilities/AbilityName.h"

#include <string_view>

#include "engine/Log.h"

namespace game {
namespace {

// Looks the kind up in the enum's name table; a value not listed there gives an empty view, which
// GetName takes as a sign to log the number instead.
std::string_view KindName(AbilityType type) {
  for (const auto& [member, name] : engine::EnumNames<AbilityType>::VALUES) {
    if (member == type) return name;
  }
  return {};
}

}  // namespace

std::string AbilityName::GetName(AbilityType type) {
  switch (type) {
    case AbilityType::ForwardShoot:
      return "FRONT";
    case AbilityType::SidewaysShot:
      return "SIDE";
    case AbilityType::SpeedPower:
      return "SPEED";
    case AbilityType::PowerUp:
      return "DAMAGE";
    case AbilityType::Ricochet:
      return "BOUNCE";
    case AbilityType::SidewaysCannon:
      return "ALLIES";
    case AbilityType::Laser:
      return "LASER";
    case AbilityType::ExplosionBall:
      return "BLAST";
    case AbilityType::Shield:
      return "SHIELD";
    // Kinds without a label leave the switch and reach the error path below, so a new perk needs
    // its own case to get a label.
    default:
      break;
  }
  std::string_view name = KindName(type);
  const std::string label =
      name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name);
  engine::Debug::LogError("Ability name not find, ability:" + label);
  return "None";
}

}  // namespace game
