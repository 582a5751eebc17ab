#pragma once
// What a formation cell holds and how its tank behaves. Content and other systems name the
// members; the values never change.

#include <array>
#include <cstdint>
#include <utility>

#include "engine/content/FieldsFwd.h"

namespace game {

// The kind of a cell. Every kind but NOTANK comes from the tank pool and keeps its own colours;
// only TANK_BLOCK sets up the tank's mover and turret.
enum class TankType : int32_t {
  NOTANK = 0,
  DOWNSHOOT = 1,
  PLAYERSHOOT = 2,
  MOVINGDOWNSHOOT = 3,
  MOVINGPLAYERSHOOT = 4,
  MINIBOSS = 5,  // the kind of a mini-boss, given by its figure
  BOSS = 6,      // the kind of a boss, given by its figure
  TANK_BLOCK = 7,
};

// How a tank cell drives, along its own facing.
enum class MoveType : int32_t { None = 0, Back = 1, Forword = 2 };

// How a tank cell's turret aims: idle, straight down the field, or at the player's tank.
enum class AttackType : int32_t { None = 0, Back = 1, TargetPlayer = 2 };

}  // namespace game

template <>
struct engine::EnumNames<game::TankType> {
  using T = game::TankType;
  static constexpr std::array VALUES{
      std::pair{T::NOTANK, "NOTANK"},
      std::pair{T::DOWNSHOOT, "DOWNSHOOT"},
      std::pair{T::PLAYERSHOOT, "PLAYERSHOOT"},
      std::pair{T::MOVINGDOWNSHOOT, "MOVINGDOWNSHOOT"},
      std::pair{T::MOVINGPLAYERSHOOT, "MOVINGPLAYERSHOOT"},
      std::pair{T::MINIBOSS, "MINIBOSS"},
      std::pair{T::BOSS, "BOSS"},
      std::pair{T::TANK_BLOCK, "TANK_BLOCK"},
  };
};

template <>
struct engine::EnumNames<game::MoveType> {
  using T = game::MoveType;
  static constexpr std::array VALUES{std::pair{T::None, "None"}, std::pair{T::Back, "Back"},
                                     std::pair{T::Forword, "Forword"}};
};

template <>
struct engine::EnumNames<game::AttackType> {
  using T = game::AttackType;
  static constexpr std::array VALUES{std::pair{T::None, "None"}, std::pair{T::Back, "Back"},
                                     std::pair{T::TargetPlayer, "TargetPlayer"}};
};
