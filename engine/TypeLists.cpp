#include "engine/TypeLists.h"

#include <algorithm>
#include <atomic>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Holes.h"

namespace engine {
namespace {

std::atomic<size_t> typeListIds{0};

ScanOrder ScanOrderOf(const Component& component) {
  return {component.gameObject().creationOrder(), component.creationOrder()};
}

// An object rather than a function, so that the passes over a list call it inline.
constexpr auto IsHole = [](const TypeListEntry& entry) { return entry.component == nullptr; };

}  // namespace

namespace detail {
size_t NewTypeListId() { return typeListIds.fetch_add(1, std::memory_order_relaxed); }
}  // namespace detail

TypeLists::List& TypeLists::NewList(size_t id, Matcher matches) {
  if (id >= lists_.size()) lists_.resize(id + 1);
  lists_[id] = std::make_unique<List>(List{matches, {}});
  made_.push_back(lists_[id].get());
  return *lists_[id];
}

void TypeLists::Insert(List& list, Component& component, void* typed) {
  const TypeListEntry entry{&component, typed, ScanOrderOf(component)};
  std::vector<TypeListEntry>& entries = list.entries;
  // The newest go last: no search for them.
  const auto at = entries.empty() || entries.back().order < entry.order
                      ? entries.end()
                      : std::upper_bound(entries.begin(), entries.end(), entry.order,
                                         [](const ScanOrder& order, const TypeListEntry& e) {
                                           return order < e.order;
                                         });
  // A hole next to its place takes it without moving the rest, and the list stays sorted: the
  // hole's neighbours stand on the same sides of the new one. One that comes back finds its own.
  if (at != entries.begin() && IsHole(*(at - 1))) {
    *(at - 1) = entry;
    --list.holes;
  } else if (at != entries.end() && IsHole(*at)) {
    *at = entry;
    --list.holes;
  } else {
    entries.insert(at, entry);
  }
}

void TypeLists::Remove(List& list, const Component& component) {
  std::vector<TypeListEntry>& entries = list.entries;
  const auto at = std::lower_bound(
      entries.begin(), entries.end(), ScanOrderOf(component),
      [](const TypeListEntry& e, const ScanOrder& order) { return e.order < order; });
  if (at == entries.end() || at->component != &component) return;
  at->component = nullptr;
  ++list.holes;
  // Holes at the end are dropped at once; they would only be walked over.
  while (!entries.empty() && IsHole(entries.back())) {
    entries.pop_back();
    --list.holes;
  }
  // For a list that is not asked for again.
  if (HolesWorthClosing(list.holes, entries.size())) CloseHoles(list);
}

void TypeLists::CloseHoles(List& list) {
  list.holes = 0;
  engine::CloseHoles(list.entries, IsHole, [](size_t) {});
}

// Small, so that the calls below take it inline.
inline const std::vector<TypeLists::Membership>& TypeLists::MembershipsOf(Component& component) {
  const size_t id = component.class_->id;
  if (id < classes_.size() && classes_[id].listsSeen == made_.size()) {
    return classes_[id].memberships;
  }
  return LearnMembershipsOf(component);
}

const std::vector<TypeLists::Membership>& TypeLists::LearnMembershipsOf(Component& component) {
  const size_t id = component.class_->id;
  if (id >= classes_.size()) classes_.resize(id + 1);
  ClassMemberships& known = classes_[id];
  // Every instance of a class has its parts at the same offsets. A new list only adds to what a
  // class is known to belong to, so that it rebuilds nothing.
  for (; known.listsSeen < made_.size(); ++known.listsSeen) {
    List* list = made_[known.listsSeen];
    if (void* typed = list->matches(component)) {
      known.memberships.push_back(
          {list, static_cast<char*>(typed) - reinterpret_cast<char*>(&component)});
    }
  }
  return known.memberships;
}

void TypeLists::KeepRoom(List& list) {
  std::vector<TypeListEntry>& entries = list.entries;
  if (entries.capacity() < list.made) entries.reserve(std::max(list.made, 2 * entries.capacity()));
}

void TypeLists::OnCreated(Component& component) {
  for (const Membership& membership : MembershipsOf(component)) {
    ++membership.list->made;
    KeepRoom(*membership.list);
  }
}

void TypeLists::OnDestroyed(Component& component) {
  if (lists_.empty()) return;
  for (const Membership& membership : MembershipsOf(component)) {
    if (membership.list->made > 0) --membership.list->made;
  }
}

void TypeLists::OnEnabled(Component& component) {
  if (lists_.empty()) return;
  for (const Membership& membership : MembershipsOf(component)) {
    Insert(*membership.list, component, reinterpret_cast<char*>(&component) + membership.offset);
  }
}

void TypeLists::OnDisabled(Component& component) {
  if (lists_.empty()) return;
  for (const Membership& membership : MembershipsOf(component)) Remove(*membership.list, component);
}

}  // namespace engine
