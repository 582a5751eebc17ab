/*
 * Keeps each collider's bounds and layer bits filed by world z, either in every row they cross or
 * on the deep list. The caller's Filing records which, so later calls reach just those lists and
 * must be given the same one.
 */
#include "engine/physics/ColliderGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderGrid::ColliderGrid() {
  for (std::vector<Entry>& row : rows_) row.reserve(ROW_CAPACITY);
}

void ColliderGrid::Place(Collider& collider, Filing& filing, const Box& bounds, uint32_t layers) {
  int64_t first = 0;
  int64_t count = 0;
  // Depth in z picks the rows: z 3 to 9 gives rows 0 to 2, a count of 3. RowsOf checks z alone, so
  // x is tested here.
  const bool deep = !RowsOf(bounds, first, count) || count > MAX_ROWS ||
                    !std::isfinite(bounds.min.x) || !std::isfinite(bounds.max.x);
  const bool sameRows =
      !deep && !filing.deep && filing.firstRow == first && filing.rowCount == count;
  if (filing.filed && (sameRows || (deep && filing.deep))) {
    // Still filed in the same places: only the bounds move.
    ForEachList(filing, [&](std::vector<Entry>& entries, uint32_t& listLayers) {
      for (Entry& entry : entries) {
        if (entry.collider != &collider) continue;
        entry.bounds = bounds;
        entry.layers = layers;
      }
      // Old bits may linger, which costs a wasted look but never hides a collider.
      listLayers |= layers;
    });
    return;
  }
  Remove(collider, filing);
  if (deep) {
    deep_.push_back({&collider, bounds, 0, layers});
    deepLayers_ |= layers;
    filing = {true, true, 0, 0};
    return;
  }
  for (int64_t row = first; row < first + count; ++row) {
    // At most MAX_ROWS consecutive rows, fewer than ROWS, so no slot gets the collider twice.
    rows_[Slot(row)].push_back({&collider, bounds, first, layers});
    rowLayers_[Slot(row)] |= layers;
  }
  filing = {true, false, first, count};
}

void ColliderGrid::SetLayers(const Collider& collider, const Filing& filing, uint32_t layers) {
  if (!filing.filed) return;
  ForEachList(filing, [&](std::vector<Entry>& entries, uint32_t& listLayers) {
    for (Entry& entry : entries) {
      if (entry.collider == &collider) entry.layers = layers;
    }
    listLayers |= layers;
  });
}

void ColliderGrid::Remove(Collider& collider, Filing& filing) {
  if (!filing.filed) return;
  ForEachList(filing, [&](std::vector<Entry>& entries, uint32_t& listLayers) {
    Drop(entries, collider, listLayers);
  });
  filing = {};
}

void ColliderGrid::Drop(std::vector<Entry>& entries, const Collider& collider, uint32_t& layers) {
  std::erase_if(entries, [&](const Entry& entry) { return entry.collider == &collider; });
  // Bits cannot be subtracted, since another entry may share them; they are gathered again from
  // those left.
  layers = 0;
  for (const Entry& entry : entries) layers |= entry.layers;
}

}  // namespace engine
