#include "game/battlefield/DefaultFigure.h"

#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"

namespace game {

void DefaultFigure::Initialization(double maxHp, FigureComplexity complexity) {
  // Not the nearest complexity: a figure without the asked one falls back to its easy layouts.
  const FigureComplexity wanted = HavComplexity(complexity) ? complexity : FigureComplexity::Easy;
  std::vector<const FigureVariant*> candidates;
  for (const FigureVariant& variant : Variants()) {
    if (variant.Complexity == wanted) candidates.push_back(&variant);
  }
  if (candidates.empty()) {
    engine::Debug::LogWarning("Figure, " + gameObject().name() + ", has no Easy layout!");
    return;
  }
  const FigureVariant& chosen = *candidates[static_cast<size_t>(
      engine::Random::Range(0, static_cast<int>(candidates.size())))];
  for (const engine::Ref<FigureBlockData>& held : chosen.Data) {
    if (const FigureBlockData* cell = held.Get()) {
      BuildCell(*cell, maxHp, cell->ColorType(), cell->TankVariant());
    }
  }
}

}  // namespace game
