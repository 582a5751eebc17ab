/*
 * Maps layer names to their place in a per-world list, and from there to bits of a 32-bit mask.
 */
#include "engine/LayerMask.h"

#include <algorithm>

#include "engine/WorldLocal.h"

namespace engine {
namespace {
struct LayerNames {
  std::vector<std::string> names{"Default"};
};

std::vector<std::string>& Names() {
  static WorldLocal<LayerNames> layers;
  return layers->names;
}
}  // namespace

void LayerMask::SetNames(std::vector<std::string> names) {
  // A list holding just "Water" becomes Default, Water, so Water is layer 1. Inserting comes
  // before the cut below, so Default counts towards the 32.
  if (names.empty() || names.front() != "Default") names.insert(names.begin(), "Default");
  if (names.size() > MAX_LAYERS) names.resize(MAX_LAYERS);
  Names() = std::move(names);
}

int LayerMask::NameToLayer(std::string_view name) {
  const auto& names = Names();
  const auto found = std::find(names.begin(), names.end(), name);
  return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

std::string_view LayerMask::LayerToName(int layer) {
  const auto& names = Names();
  return layer >= 0 && static_cast<size_t>(layer) < names.size() ? names[static_cast<size_t>(layer)]
                                                                 : std::string_view();
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    // Unknown names add nothing and repeated ones set the same bit again; layers 1 and 3 give 2 +
    // 8 = 10.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

}  // namespace engine
