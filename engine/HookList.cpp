#include "engine/HookList.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Holes.h"

namespace engine {
namespace {

struct EntryOrder {
  template <class Entry>
  bool operator()(const Entry& entry, uint64_t order) const {
    return entry.order < order;
  }
};

}  // namespace

void HookList::Insert(Component& component) {
  const uint64_t order = component.creationOrder();
  // The newest go last: no search for them.
  const auto at = entries_.empty() || entries_.back().order < order
                      ? entries_.end()
                      : std::lower_bound(entries_.begin(), entries_.end(), order, EntryOrder{});
  if (at != entries_.end() && at->order == order) {
    // Its own hole, where it stood: a pass reaches it there exactly when it would have.
    if (!at->component) {
      at->component = &component;
      --holes_;
    }
    return;
  }
  const size_t place = static_cast<size_t>(at - entries_.begin());
  entries_.insert(at, {&component, order});
  if (!running_) return;
  if (place < next_) ++next_;       // behind the pass: it waits for the next one
  if (order <= passBound_) ++end_;  // made before the pass: still ahead of it
}

void HookList::Erase(const Component& component) {
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), component.creationOrder(),
                                   EntryOrder{});
  if (at == entries_.end() || at->component != &component) return;
  at->component = nullptr;
  ++holes_;
  if (!running_) CloseHolesIfWorth();
}

void HookList::CloseHolesIfWorth() {
  // Sooner than other lists: every frame's pass steps over the holes.
  if (holes_ == 0 || holes_ * 8 < entries_.size()) return;
  holes_ = 0;
  CloseHoles(entries_, [](const Entry& entry) { return !entry.component; }, [](size_t) {});
}

}  // namespace engine
