#include "engine/HookList.h"

#include <algorithm>

#include "engine/Component.h"

namespace engine {
namespace {

bool MadeBefore(const Component* a, uint64_t order) {
  return a->creationOrder() < order;
}

}  // namespace

void HookList::Insert(Component& component) {
  const uint64_t order = component.creationOrder();
  // The newest go last: no search for them.
  const auto at = entries_.empty() || MadeBefore(entries_.back(), order)
                      ? entries_.end()
                      : std::lower_bound(entries_.begin(), entries_.end(), order, MadeBefore);
  if (at != entries_.end() && *at == &component) return;
  const size_t place = static_cast<size_t>(at - entries_.begin());
  entries_.insert(at, &component);
  if (!running_) return;
  if (place < next_) ++next_;       // behind the pass: it waits for the next one
  if (order <= passBound_) ++end_;  // made before the pass: still ahead of it
}

void HookList::Erase(const Component& component) {
  const auto at =
      std::lower_bound(entries_.begin(), entries_.end(), component.creationOrder(), MadeBefore);
  if (at == entries_.end() || *at != &component) return;
  const size_t place = static_cast<size_t>(at - entries_.begin());
  entries_.erase(at);
  if (!running_) return;
  if (place < next_) --next_;
  if (place < end_) --end_;
}

}  // namespace engine
