#pragma once
// Where the colliders of a physics world stand on the ground plane: the bounds of their
// footprints, filed in rows across the field by world z. Every shell casts its sphere every
// physics step, mostly through open ground; asking this index first lets such a query answer
// "nothing" without walking Box2D's tree, and lets a sphere cast find its hits among the few
// colliders filed near it (see PhysicsWorld::SweepSphere for why they are Box2D's hits).
//
// Rows wrap around (a row holds every ROW_DEPTH-deep stretch ROWS rows apart), which only costs a
// few more bounds compared. A collider deeper than MAX_ROWS rows (the ground, the side walls) is
// kept on a short list that every query looks through. Each collider is filed with its layer
// bit, and each row and the short list with their colliders' bits, so that "may something be
// here" passes over what a query's layers do not take (a shell's cast over the ground).

#include <algorithm>
#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

class Collider;

class ColliderGrid {
 public:
  // An axis-aligned box on the ground plane (world x and z).
  struct Box {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    bool Overlaps(const Box& other) const {
      return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
             other.min.y <= max.y;
    }
  };

  // Where a collider is filed, kept by the collider for the grid.
  struct Filing {
    bool filed = false;
    bool deep = false;  // on the list of deep colliders instead of in rows
    int64_t firstRow = 0;
    int64_t rowCount = 0;
  };

  ColliderGrid();

  // Files the collider under `bounds` with the layer bits `layers` (its object's), moving it from
  // where it was filed before.
  void Place(Collider& collider, Filing& filing, const Box& bounds, uint32_t layers);
  // Files a filed collider under new layer bits, where it is.
  void SetLayers(const Collider& collider, const Filing& filing, uint32_t layers);
  void Remove(Collider& collider, Filing& filing);

  // Calls `visit(Collider&)` once on every filed collider whose bounds overlap `box`, until it
  // returns true (stop). False when `box` is too long to walk row by row, and nothing was visited.
  template <class Visit>
  bool VisitOverlapping(const Box& box, Visit&& visit) const {
    int64_t first = 0;
    int64_t count = 0;
    if (!RowsOf(box, first, count) || count > ROWS) return false;
    for (const Entry& entry : deep_) {
      if (entry.bounds.Overlaps(box) && visit(*entry.collider)) return true;
    }
    for (int64_t row = first; row < first + count; ++row) {
      for (const Entry& entry : rows_[Slot(row)]) {
        // One filed in several rows is visited in the first row that both share.
        if (entry.bounds.Overlaps(box) && row == std::max(entry.firstRow, first) &&
            visit(*entry.collider)) {
          return true;
        }
      }
    }
    return true;
  }

  // Whether some filed collider on one of `layerMask`'s layers whose bounds overlap `box` passes
  // `accept` (Collider& → bool); true when `box` is too long to tell. Asked for nearly every
  // query: it walks the rows itself, passes over rows and colliders with none of the layers, and
  // may ask `accept` about a collider filed in several rows more than once.
  template <class Accept>
  [[gnu::always_inline]] bool AnyOverlapping(const Box& box, uint32_t layerMask,
                                             Accept&& accept) const {
    int64_t first = 0;
    int64_t count = 0;
    if (!RowsOf(box, first, count) || count > ROWS) return true;
    const auto any = [&](const std::vector<Entry>& entries) {
      for (const Entry& entry : entries) {
        if ((entry.layers & layerMask) != 0 && entry.bounds.Overlaps(box) &&
            accept(*entry.collider)) {
          return true;
        }
      }
      return false;
    };
    if ((deepLayers_ & layerMask) != 0 && any(deep_)) return true;
    for (int64_t row = first; row < first + count; ++row) {
      const size_t slot = Slot(row);
      if ((rowLayers_[slot] & layerMask) != 0 && any(rows_[slot])) return true;
    }
    return false;
  }

 private:
  static constexpr float ROW_DEPTH = 4.0f;  // world units of z, a power of two: exact to divide
  static constexpr int64_t ROWS = 256;
  static constexpr int64_t MAX_ROWS = 8;
  static constexpr size_t ROW_CAPACITY = 32;  // reserved, so that rows rarely grow in play

  struct Entry {
    Collider* collider;
    Box bounds;
    int64_t firstRow;  // of its filing
    uint32_t layers;
  };

  // False for bounds that are not finite or lie too far out to number their rows.
  static bool RowsOf(const Box& box, int64_t& first, int64_t& count) {
    constexpr float FARTHEST_ROW = 1e12f;  // row numbers stay exact in an int64_t
    const float low = box.min.y * (1.0f / ROW_DEPTH);
    const float high = box.max.y * (1.0f / ROW_DEPTH);
    if (!(low >= -FARTHEST_ROW && high <= FARTHEST_ROW && low <= high)) return false;
    first = Floor(low);
    count = Floor(high) - first + 1;
    return true;
  }
  static int64_t Floor(float rows) {
    const auto whole = static_cast<int64_t>(rows);
    return whole - static_cast<int64_t>(static_cast<float>(whole) > rows);
  }
  static size_t Slot(int64_t row) { return static_cast<size_t>(row & (ROWS - 1)); }
  static void Drop(std::vector<Entry>& entries, const Collider& collider, uint32_t& layers);
  // Calls `update(entries, layers)` on each list `filing` files the collider in, with the layer
  // bits kept for that list.
  template <class Update>
  void ForEachList(const Filing& filing, Update&& update) {
    if (filing.deep) {
      update(deep_, deepLayers_);
    } else {
      for (int64_t row = filing.firstRow; row < filing.firstRow + filing.rowCount; ++row) {
        update(rows_[Slot(row)], rowLayers_[Slot(row)]);
      }
    }
  }

  std::array<std::vector<Entry>, ROWS> rows_;
  std::vector<Entry> deep_;
  // The layers of each list's colliders, or more (a list's bits are made exact when one leaves).
  std::array<uint32_t, ROWS> rowLayers_{};
  uint32_t deepLayers_ = 0;
};

}  // namespace engine
