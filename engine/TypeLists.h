#pragma once
// The world's lists of enabled components by type, so that finding every enabled component of a
// type costs the number found, not the number that exist.
//
// A list for a type T holds every component that is a T (or derived from it, or implements the
// interface T) while it is active and enabled (`isActiveAndEnabled`), in the order a scan of the
// world meets them: objects by creation, then components by their order on the object. A list
// starts on the first query for its type (one scan of the world) and is kept up to date from
// then on as components are enabled, disabled and destroyed.
//
// A component that leaves a list leaves a hole in its place (see Holes.h), so that leaving from
// the middle of a long list moves nothing; one that joins next to a hole takes it. A query closes
// the holes of its list first, in one pass for all that left since the last query, so readers
// walk no holes.
//
// A range returned by a query stays valid until a component is next enabled, disabled or
// destroyed: per-frame readers (drawing, searches) read it at once; code that changes components
// while walking one copies it into a buffer of its own first.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;

namespace detail {
size_t NewTypeListId();
template <class T>
size_t TypeListId() {
  static const size_t id = NewTypeListId();
  return id;
}
}  // namespace detail

// Where a component stands in a scan of the world (see above).
struct ScanOrder {
  uint64_t object;
  uint64_t component;
  auto operator<=>(const ScanOrder&) const = default;
};

struct TypeListEntry {
  Component* component;  // null in a hole
  void* typed;           // the component as the list's type
  ScanOrder order;       // kept in a hole, so that the list stays sorted through it
};

// The enabled components of type T, in scan order (see above).
template <class T>
class ComponentRange {
 public:
  class iterator {
   public:
    explicit iterator(const TypeListEntry* at) : at_(at) {}
    T* operator*() const { return static_cast<T*>(at_->typed); }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator==(const iterator& other) const { return at_ == other.at_; }

   private:
    const TypeListEntry* at_;
  };

  ComponentRange(const TypeListEntry* begin, const TypeListEntry* end) : begin_(begin), end_(end) {}
  iterator begin() const { return iterator(begin_); }
  iterator end() const { return iterator(end_); }
  size_t size() const { return static_cast<size_t>(end_ - begin_); }
  bool empty() const { return begin_ == end_; }
  // The first in scan order; the range must not be empty.
  T* front() const { return static_cast<T*>(begin_->typed); }

 private:
  const TypeListEntry* begin_;
  const TypeListEntry* end_;
};

class TypeLists {
 public:
  // Whether a component is a T, and where its T part is.
  using Matcher = void* (*)(Component&);

 private:
  struct List {
    Matcher matches;
    std::vector<TypeListEntry> entries;  // sorted by order, holes included
    size_t holes = 0;
    // About how many components of its type exist (those made after the list are counted
    // exactly): the list keeps room for them all, so that enabling one in play allocates nothing.
    size_t made = 0;
  };

 public:
  // The list of type `id`; `matches` and `existing` (every component of the world in scan
  // order, and whether it is active and enabled, to fill it) are used only when the list is new.
  template <class Visit>
  const std::vector<TypeListEntry>& Of(size_t id, Matcher matches, Visit&& existing) {
    List& list = Get(id, matches, existing);
    if (list.holes != 0) CloseHoles(list);
    return list.entries;
  }
  // About how many components of type `id` exist, enabled or not (see List::made).
  template <class Visit>
  size_t MadeOf(size_t id, Matcher matches, Visit&& existing) {
    return Get(id, matches, existing).made;
  }

  // Called as a component is made and torn down: what a class belongs to is worked out when its
  // first instance is made, not in play.
  void OnCreated(Component& component);
  void OnDestroyed(Component& component);
  // Called as a component becomes active and enabled, and as it stops being so.
  void OnEnabled(Component& component);
  void OnDisabled(Component& component);

 private:
  template <class Visit>
  List& Get(size_t id, Matcher matches, Visit&& existing) {
    if (id < lists_.size() && lists_[id]) return *lists_[id];
    List& list = NewList(id, matches);
    // Every class learns of the new list now rather than in play, and tells where its part is:
    // the newest list comes last among a class's memberships.
    existing([&](Component& component, bool takesPart) {
      const std::vector<Membership>& memberships = LearnMembershipsOf(component);
      if (memberships.empty() || memberships.back().list != &list) return;
      ++list.made;
      if (takesPart) {
        Insert(list, component, reinterpret_cast<char*>(&component) + memberships.back().offset);
      }
    });
    KeepRoom(list);
    return list;
  }

  // The lists a component's class belongs to, with the offset of its part of that type.
  struct Membership {
    List* list;
    std::ptrdiff_t offset;
  };

  // The lists a class belongs to, among the first `listsSeen` of lists made.
  struct ClassMemberships {
    std::vector<Membership> memberships;
    size_t listsSeen = 0;
  };

  List& NewList(size_t id, Matcher matches);
  // Looked up by the class's number; what a class belongs to is worked out once per class and
  // list, from its first component met after the list is made.
  const std::vector<Membership>& MembershipsOf(Component& component);
  // The same, learning first what the class has not yet met (a class new to this world, or a
  // list new since it last looked).
  const std::vector<Membership>& LearnMembershipsOf(Component& component);
  static void Insert(List& list, Component& component, void* typed);
  static void Remove(List& list, const Component& component);
  static void CloseHoles(List& list);
  static void KeepRoom(List& list);

  std::vector<std::unique_ptr<List>> lists_;  // by type id; null where never asked for
  std::vector<List*> made_;                   // the lists in the order they were made
  std::vector<ClassMemberships> classes_;     // by class number (Component::ComponentClass)
};

}  // namespace engine
