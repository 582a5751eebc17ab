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
  // The walls and the far end of the field: they take shells out of play.
  static constexpr std::string_view BORDER_BULLET = "BorderBullet";
};

struct Layers {
  static constexpr std::string_view BULLET = "Bullet";
  static constexpr std::string_view BLOCK = "Block";
  static constexpr std::string_view PLAYER = "Player";
};

}  // namespace game
