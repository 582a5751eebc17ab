#pragma once
// The components a frame hook (FixedUpdate, Update or LateUpdate) is called on: those active and
// enabled that may have one of their own, in the order they were made (Component::creationOrder).
// Components sitting disabled in a pool are not here, so a frame costs what is in play.
//
// A pass may enable and disable components as it goes; it then runs exactly those that a pass
// over every component made before it began would reach still enabled: one enabled ahead of the
// pass is run, one made during the pass waits for the next.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class HookList {
 public:
  void Insert(Component& component);
  void Erase(const Component& component);

  // Calls `call(Component&)` in order on every component listed, as described above;
  // `madeBefore` is the creation order of the last component made before the pass.
  template <class Call>
  void Run(uint64_t madeBefore, Call&& call) {
    passBound_ = madeBefore;
    next_ = 0;
    end_ = entries_.size();
    running_ = true;
    while (next_ < end_) call(*entries_[next_++]);
    running_ = false;
  }

  // Whether the pass's current component is still listed where the pass took it from (it was
  // neither disabled nor destroyed during its call).
  bool IsCurrent(const Component* component) const {
    return next_ > 0 && next_ <= entries_.size() && entries_[next_ - 1] == component;
  }

 private:
  std::vector<Component*> entries_;
  // The pass under way: where it reads next, where it stops, and the newest component it covers.
  size_t next_ = 0;
  size_t end_ = 0;
  uint64_t passBound_ = 0;
  bool running_ = false;
};

}  // namespace engine
