/*
 * Keeps the grid's entries in step with the Filing each collider carries. Place overwrites bounds
 * while the rows stay the same and otherwise removes and files anew; Remove finds the entries
 * through the Filing alone, so a Filing altered elsewhere would leave stale pointers behind.
 */
#include "engine/physics/ColliderGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderGrid::ColliderGrid() {
  for (std::vector<Entry>& row : rows_) row.reserve(ROW_CAPACITY);
}

void ColliderGrid::Place(Collider& collider, Filing& filing, const Box& bounds) {
  int64_t first = 0;
  int64_t count = 0;
  // RowsOf checks only z, so x needs its own finite test. Bounds from z -1 to 9 give rows -1 to 2,
  // a count of 4, and are filed in rows.
  const bool deep = !RowsOf(bounds, first, count) || count > MAX_ROWS ||
                    !std::isfinite(bounds.min.x) || !std::isfinite(bounds.max.x);
  const bool sameRows =
      !deep && !filing.deep && filing.firstRow == first && filing.rowCount == count;
  if (filing.filed && (sameRows || (deep && filing.deep))) {
    // Still filed in the same places: only the bounds move.
    const auto update = [&](std::vector<Entry>& entries) {
      for (Entry& entry : entries) {
        if (entry.collider == &collider) entry.bounds = bounds;
      }
    };
    if (deep) {
      update(deep_);
    } else {
      for (int64_t row = first; row < first + count; ++row) update(rows_[Slot(row)]);
    }
    return;
  }
  Remove(collider, filing);
  if (deep) {
    deep_.push_back({&collider, bounds, 0});
    filing = {true, true, 0, 0};
    return;
  }
  for (int64_t row = first; row < first + count; ++row) {
    // Row -1 wraps to slot 255. As MAX_ROWS is below ROWS, one collider's rows never share a slot.
    rows_[Slot(row)].push_back({&collider, bounds, first});
  }
  filing = {true, false, first, count};
}

void ColliderGrid::Remove(Collider& collider, Filing& filing) {
  if (!filing.filed) return;
  if (filing.deep) {
    Drop(deep_, collider);
  } else {
    for (int64_t row = filing.firstRow; row < filing.firstRow + filing.rowCount; ++row) {
      Drop(rows_[Slot(row)], collider);
    }
  }
  filing = {};
}

void ColliderGrid::Drop(std::vector<Entry>& entries, const Collider& collider) {
  std::erase_if(entries, [&](const Entry& entry) { return entry.collider == &collider; });
}

}  // namespace engine
