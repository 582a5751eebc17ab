#pragma once
// The components a frame hook (FixedUpdate, Update or LateUpdate) is called on: those active and
// enabled that may have one of their own, in the order they were made (Component::creationOrder).
// Components sitting disabled in a pool are not here, so a frame costs what is in play.
//
// A pass may enable and disable components as it goes; it then runs exactly those that a pass
// over every component made before it began would reach still enabled: one enabled ahead of the
// pass is run, one made during the pass waits for the next.
//
// A component that leaves leaves a hole with its creation order in its place, so that leaving
// costs a search and no move of the rest (a formation's blocks or a pool's shells leave by the
// hundred in one frame), and one that comes back takes its hole again. The holes are closed
// between passes once they are an eighth of the list.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class HookList {
 public:
  void Insert(Component& component);
  void Erase(const Component& component);
  // Room for `count` components in all, grown by doubling: the world keeps room for every
  // component alive, so that one joining in play (a pooled one taken) allocates nothing.
  void KeepRoomFor(size_t count) {
    if (entries_.capacity() < count) entries_.reserve(std::max(count, 2 * entries_.capacity()));
  }

  // Calls `call(Component&)` in order on every component listed, as described above;
  // `madeBefore` is the creation order of the last component made before the pass.
  template <class Call>
  void Run(uint64_t madeBefore, Call&& call) {
    passBound_ = madeBefore;
    next_ = 0;
    end_ = entries_.size();
    running_ = true;
    while (next_ < end_) {
      Component* component = entries_[next_++].component;
      if (component) call(*component);
    }
    running_ = false;
    CloseHolesIfWorth();
  }

  // Whether the pass's current component is still listed where the pass took it from (it was
  // neither disabled nor destroyed during its call).
  bool IsCurrent(const Component* component) const {
    return next_ > 0 && next_ <= entries_.size() && entries_[next_ - 1].component == component;
  }

 private:
  struct Entry {
    Component* component;  // nullptr: a hole
    uint64_t order;        // the creation order of the component listed here, or that left
  };

  void CloseHolesIfWorth();

  std::vector<Entry> entries_;  // by order
  size_t holes_ = 0;
  // The pass under way: where it reads next, where it stops, and the newest component it covers.
  size_t next_ = 0;
  size_t end_ = 0;
  uint64_t passBound_ = 0;
  bool running_ = false;
};

}  // namespace engine
