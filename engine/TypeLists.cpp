#include "engine/TypeLists.h"

#include <algorithm>
#include <atomic>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {
namespace {

std::atomic<size_t> typeListIds{0};

// Scan order: objects by creation, then components by their order on the object.
bool Before(const Component& a, const Component& b) {
  const uint64_t objectA = a.gameObject().creationOrder();
  const uint64_t objectB = b.gameObject().creationOrder();
  return objectA != objectB ? objectA < objectB : a.creationOrder() < b.creationOrder();
}

}  // namespace

namespace detail {
size_t NewTypeListId() { return typeListIds.fetch_add(1, std::memory_order_relaxed); }
}  // namespace detail

TypeLists::List& TypeLists::NewList(size_t id, Matcher matches) {
  if (id >= lists_.size()) lists_.resize(id + 1);
  lists_[id] = std::make_unique<List>(List{matches, {}});
  made_.push_back(lists_[id].get());
  ++epoch_;
  return *lists_[id];
}

void TypeLists::Add(List& list, Component& component) {
  void* typed = list.matches(component);
  if (!typed) return;
  auto at = std::upper_bound(list.entries.begin(), list.entries.end(), component,
                             [](const Component& c, const TypeListEntry& e) {
                               return Before(c, *e.component);
                             });
  list.entries.insert(at, {&component, typed});
}

const std::vector<TypeLists::Membership>& TypeLists::MembershipsOf(Component& component) {
  if (component.typeListsEpoch_ == epoch_) {
    return *static_cast<const std::vector<Membership>*>(component.typeLists_);
  }
  ClassMemberships& known = memberships_[std::type_index(typeid(component))];
  // Once per class and list: every instance of a class has its parts at the same offsets. A new
  // list only adds to what a class is known to belong to, so that it rebuilds nothing.
  for (; known.listsSeen < made_.size(); ++known.listsSeen) {
    List* list = made_[known.listsSeen];
    if (void* typed = list->matches(component)) {
      known.memberships.push_back(
          {list, static_cast<char*>(typed) - reinterpret_cast<char*>(&component)});
    }
  }
  component.typeLists_ = &known.memberships;
  component.typeListsEpoch_ = epoch_;
  return known.memberships;
}

void TypeLists::OnEnabled(Component& component) {
  if (lists_.empty()) return;
  for (const Membership& membership : MembershipsOf(component)) {
    std::vector<TypeListEntry>& entries = membership.list->entries;
    auto at = std::upper_bound(entries.begin(), entries.end(), component,
                               [](const Component& c, const TypeListEntry& e) {
                                 return Before(c, *e.component);
                               });
    entries.insert(at, {&component, reinterpret_cast<char*>(&component) + membership.offset});
  }
}

void TypeLists::OnDisabled(Component& component) {
  if (lists_.empty()) return;
  for (const Membership& membership : MembershipsOf(component)) {
    std::vector<TypeListEntry>& entries = membership.list->entries;
    auto at = std::lower_bound(entries.begin(), entries.end(), component,
                               [](const TypeListEntry& e, const Component& c) {
                                 return Before(*e.component, c);
                               });
    if (at != entries.end() && at->component == &component) entries.erase(at);
  }
}

}  // namespace engine
