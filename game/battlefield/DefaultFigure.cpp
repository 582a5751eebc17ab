#include "game/battlefield/DefaultFigure.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"

namespace game {

void DefaultFigure::Initialization(double maxHp, FigureComplexity complexity) {
  // Not the nearest complexity: a figure without the asked one falls back to its easy layouts.
  const FigureComplexity wanted = HavComplexity(complexity) ? complexity : FigureComplexity::Easy;
  const auto isWanted = [wanted](const FigureVariant& variant) {
    return variant.Complexity == wanted;
  };
  const auto count = static_cast<int>(std::count_if(Variants().begin(), Variants().end(), isWanted));
  if (count == 0) {
    engine::Debug::LogWarning("Figure, " + gameObject().name() + ", has no Easy layout!");
    return;
  }
  // The n-th layout of that complexity, counted in place so that a spawn allocates nothing.
  int n = engine::Random::Range(0, count);
  const FigureVariant* found = nullptr;
  for (const FigureVariant& variant : Variants()) {
    if (isWanted(variant) && n-- == 0) {
      found = &variant;
      break;
    }
  }
  const FigureVariant& chosen = *found;
  for (const engine::Ref<FigureBlockData>& held : chosen.Data) {
    if (const FigureBlockData* cell = held.Get()) {
      BuildCell(*cell, maxHp, cell->ColorType(), cell->TankVariant());
    }
  }
}

}  // namespace game
