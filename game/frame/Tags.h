#pragma once
// Tags compared against the tag of a hit object, and the names of the collision layers.

#include <string_view>

namespace game {

struct Tags {
  static constexpr std::string_view BULLET = "Bullet";
  static constexpr std::string_view BULLET_ENEMY = "Bullet_enemy";
  static constexpr std::string_view BLOCK = "Block";
  static constexpr std::string_view PLAYER = "Player";
  static constexpr std::string_view MINIBOSS = "MiniBoss";
};

struct Layers {
  static constexpr std::string_view BULLET = "Bullet";
  static constexpr std::string_view BLOCK = "Block";
  static constexpr std::string_view PLAYER = "Player";
};

}  // namespace game
