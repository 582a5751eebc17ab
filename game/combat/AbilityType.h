#pragma once
// Names the perks and the sources of damage. The values are stored in content and compared by the
// damage code, so they never change.

#include <array>
#include <cstdint>
#include <utility>

#include "engine/content/FieldsFwd.h"

namespace game {

enum class AbilityType : int32_t {
  None = -1,  // plain shots, contacts, explosions
  ForwardShoot = 0,
  SidewaysShot = 1,
  SpeedPower = 2,  // the kind of the fire-rate perks, which use 13 to 15 themselves
  PowerUp = 3,     // the kind of the power perks, which use 16 to 18 themselves
  Ricochet = 4,
  SidewaysCannon = 5,
  Laser = 6,  // also the source of laser hits
  ExplosionBall = 7,
  Shield = 8,
  LifeSteal = 9,
  Drone = 10,  // also the source of drone shells
  Heal = 11,
  IncreaseMaxHP = 12,
  SpeedPowerS = 13,
  SpeedPowerM = 14,
  SpeedPowerL = 15,
  PowerUpS = 16,
  PowerUpM = 17,
  PowerUpL = 18,
  CritS = 19,  // also the mark of a critical hit
  CritM = 20,
  CritL = 21,
};

// The stat perks come in three sizes that the perk choice treats as one family.
enum class PerkFamily { None, Crit, Speed, Power };

constexpr PerkFamily FamilyOf(AbilityType type) {
  switch (type) {
    case AbilityType::CritS:
    case AbilityType::CritM:
    case AbilityType::CritL:
      return PerkFamily::Crit;
    case AbilityType::SpeedPowerS:
    case AbilityType::SpeedPowerM:
    case AbilityType::SpeedPowerL:
      return PerkFamily::Speed;
    case AbilityType::PowerUpS:
    case AbilityType::PowerUpM:
    case AbilityType::PowerUpL:
      return PerkFamily::Power;
    default:
      return PerkFamily::None;
  }
}

}  // namespace game

template <>
struct engine::EnumNames<game::AbilityType> {
  using T = game::AbilityType;
  static constexpr std::array VALUES{
      std::pair{T::None, "None"},
      std::pair{T::ForwardShoot, "ForwardShoot"},
      std::pair{T::SidewaysShot, "SidewaysShot"},
      std::pair{T::SpeedPower, "SpeedPower"},
      std::pair{T::PowerUp, "PowerUp"},
      std::pair{T::Ricochet, "Ricochet"},
      std::pair{T::SidewaysCannon, "SidewaysCannon"},
      std::pair{T::Laser, "Laser"},
      std::pair{T::ExplosionBall, "ExplosionBall"},
      std::pair{T::Shield, "Shield"},
      std::pair{T::LifeSteal, "LifeSteal"},
      std::pair{T::Drone, "Drone"},
      std::pair{T::Heal, "Heal"},
      std::pair{T::IncreaseMaxHP, "IncreaseMaxHP"},
      std::pair{T::SpeedPowerS, "SpeedPowerS"},
      std::pair{T::SpeedPowerM, "SpeedPowerM"},
      std::pair{T::SpeedPowerL, "SpeedPowerL"},
      std::pair{T::PowerUpS, "PowerUpS"},
      std::pair{T::PowerUpM, "PowerUpM"},
      std::pair{T::PowerUpL, "PowerUpL"},
      std::pair{T::CritS, "CritS"},
      std::pair{T::CritM, "CritM"},
      std::pair{T::CritL, "CritL"},
  };
};
