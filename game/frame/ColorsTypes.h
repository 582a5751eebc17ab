#pragma once
// The colour enumerations: block grades, boss themes and the block styles. Content and other
// systems name the members; the values never change.

#include <array>
#include <cstdint>
#include <utility>

#include "engine/content/FieldsFwd.h"

namespace game {

// A block's grade: hard, medium, easy. Also handed to bosses.
enum class ColorBlockType : int32_t { RED = 0, ORANGE = 1, GREEEN = 2 };

// The colour theme of a boss or mini-boss and its guns.
enum class MiniBossColorType : int32_t { RED = 0, BLUE = 1, PURPLE = 2 };

// The block style chosen at start: outlined blocks, contrasting coloured numbers, plain colours.
enum class ColorsTag : int32_t { OUTLINE = 0, CONTRASTCOLORS = 1, CURRENTCOLORS = 2 };

}  // namespace game

template <>
struct engine::EnumNames<game::ColorBlockType> {
  using T = game::ColorBlockType;
  static constexpr std::array VALUES{std::pair{T::RED, "RED"}, std::pair{T::ORANGE, "ORANGE"},
                                     std::pair{T::GREEEN, "GREEEN"}};
};

template <>
struct engine::EnumNames<game::MiniBossColorType> {
  using T = game::MiniBossColorType;
  static constexpr std::array VALUES{std::pair{T::RED, "RED"}, std::pair{T::BLUE, "BLUE"},
                                     std::pair{T::PURPLE, "PURPLE"}};
};

template <>
struct engine::EnumNames<game::ColorsTag> {
  using T = game::ColorsTag;
  static constexpr std::array VALUES{std::pair{T::OUTLINE, "OUTLINE"},
                                     std::pair{T::CONTRASTCOLORS, "CONTRASTCOLORS"},
                                     std::pair{T::CURRENTCOLORS, "CURRENTCOLORS"}};
};
