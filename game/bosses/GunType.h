/*
 * Numbers the boss guns so that size can be worked out by arithmetic: large kinds are 0 to 2 and
 * their small kinds follow in the same order.
 */
#pragma once
// The kinds of boss gun. The small kind of a large one is its value + 3.

#include <array>
#include <cstdint>
#include <utility>

#include "engine/content/FieldsFwd.h"

namespace game {

enum class GunType : int32_t {
  GATLING = 0,
  ROCKETLAUNCHER = 1,
  TOWER = 2,
  MINIGATLING = 3,
  MINIROCKETLAUNCHER = 4,
  MINITOWER = 5,
  NONE = 6,
};

// Pass only a large kind: TOWER (2) gives MINITOWER (5), but MINIGATLING (3) would give NONE (6).
constexpr GunType SmallGunType(GunType large) {
  return static_cast<GunType>(static_cast<int32_t>(large) + 3);
}
constexpr bool IsLargeGun(GunType type) {
  return static_cast<int32_t>(type) >= 0 && static_cast<int32_t>(type) <= 2;
}

}  // namespace game

template <>
struct engine::EnumNames<game::GunType> {
  using T = game::GunType;
  static constexpr std::array VALUES{
      std::pair{T::GATLING, "GATLING"},
      std::pair{T::ROCKETLAUNCHER, "ROCKETLAUNCHER"},
      std::pair{T::TOWER, "TOWER"},
      std::pair{T::MINIGATLING, "MINIGATLING"},
      std::pair{T::MINIROCKETLAUNCHER, "MINIROCKETLAUNCHER"},
      std::pair{T::MINITOWER, "MINITOWER"},
      std::pair{T::NONE, "NONE"},
  };
};
