#pragma once
// The key of an object pool. Content names the members; the values never change.

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/content/FieldsFwd.h"

namespace game {

enum class PoolTag : int32_t {
  Bullet = 0,
  Block = 1,
  Fence = 2,
  Rocke = 3,
  Grass = 4,
  Tank = 5,
  EnemyBullet = 6,
  MiniBoss = 7,
  HelpPoint = 8,
  Rocket = 9,
  RocketTarget = 10,
  Boss = 11,
  DroneBullet = 12,
  LaserBullet = 13,
  MiniRocketTarget = 14,
  MiniHelpPoint = 15,
  MiniRocket = 16,  // reserved: nothing is taken with it
  GatlingBullet = 17,
};

// The member's name ("LaserBullet"), or its number for a value that names no member.
std::string PoolTagName(PoolTag tag);

}  // namespace game

template <>
struct engine::EnumNames<game::PoolTag> {
  using T = game::PoolTag;
  static constexpr std::array VALUES{
      std::pair{T::Bullet, "Bullet"},
      std::pair{T::Block, "Block"},
      std::pair{T::Fence, "Fence"},
      std::pair{T::Rocke, "Rocke"},
      std::pair{T::Grass, "Grass"},
      std::pair{T::Tank, "Tank"},
      std::pair{T::EnemyBullet, "EnemyBullet"},
      std::pair{T::MiniBoss, "MiniBoss"},
      std::pair{T::HelpPoint, "HelpPoint"},
      std::pair{T::Rocket, "Rocket"},
      std::pair{T::RocketTarget, "RocketTarget"},
      std::pair{T::Boss, "Boss"},
      std::pair{T::DroneBullet, "DroneBullet"},
      std::pair{T::LaserBullet, "LaserBullet"},
      std::pair{T::MiniRocketTarget, "MiniRocketTarget"},
      std::pair{T::MiniHelpPoint, "MiniHelpPoint"},
      std::pair{T::MiniRocket, "MiniRocket"},
      std::pair{T::GatlingBullet, "GatlingBullet"},
  };
};
