#pragma once
// One layout of a figure: how hard it is and its cells, in order.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "game/battlefield/FigureBlockData.h"

namespace game {

enum class FigureComplexity : int32_t { Easy = 0, Average = 1, Hard = 2 };

struct FigureVariant {
  FigureComplexity Complexity = FigureComplexity::Easy;
  // Paths of the cell objects within the figure template.
  std::vector<engine::Ref<FigureBlockData>> Data;
  template <class V>
  void VisitFields(V& visit) {
    visit("Complexity", Complexity);
    visit("Data", Data);
  }
};

// A layout of tank cells: the same as any layout.
struct TankVariant : FigureVariant {};

}  // namespace game

template <>
struct engine::EnumNames<game::FigureComplexity> {
  using T = game::FigureComplexity;
  static constexpr std::array VALUES{std::pair{T::Easy, "Easy"}, std::pair{T::Average, "Average"},
                                     std::pair{T::Hard, "Hard"}};
};
