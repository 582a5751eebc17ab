/*
 * Backs per-world values with a process-wide slot counter, a per-thread detached store, and the
 * moving and emptying of stores.
 */
#include "engine/WorldLocal.h"

namespace engine {
namespace {
std::atomic<size_t> worldLocalSlots{0};
}  // namespace

namespace detail {
WorldLocals& DetachedLocals() {
  thread_local WorldLocals detached;
  return detached;
}
size_t NewWorldLocalSlot() {
  return worldLocalSlots.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

WorldLocals& WorldLocals::operator=(WorldLocals&& other) noexcept {
  if (this != &other) {
    Clear();
    boxes_ = std::move(other.boxes_);
    other.boxes_.clear();
  }
  return *this;
}

void WorldLocals::Clear() {
  while (!boxes_.empty()) {
    std::vector<std::unique_ptr<BoxBase>> boxes;
    // Swapped out first, so a destructor that makes a value fills the fresh boxes_, which the next
    // pass empties.
    boxes.swap(boxes_);
    for (auto box = boxes.rbegin(); box != boxes.rend(); ++box) box->reset();
  }
}

}  // namespace engine
