#pragma once
// Per-world static state: what reads like a process-wide static (an event, a singleton's
// instance, a counter, a registry) is one per world, so that two games run side by side in one
// process, one per thread or one after the other, without sharing anything.
//
// Declare it where the static would be, and reach it the same way:
//
//   static inline engine::WorldEvent<int> OnScore;          // was: engine::Event<int>
//   OnScore.Subscribe(...); OnScore.Raise(3);                // call sites unchanged
//
//   static inline engine::WorldLocal<int> _shotsFired;      // was: static inline int
//   ++*_shotsFired;                                          // the current world's value
//
//   State& TheState() { static engine::WorldLocal<State> state; return *state; }
//
// "The current world" is the one stepping on this thread, else the one created last on this
// thread and not yet destroyed (see World). With no world on the thread (a test's set-up before
// it builds one, a tool), the values live in the thread's own detached store, which the first
// world created on the thread then adopts: settings made before the world (data folder, layer
// names) carry over into it.
//
// Each value is made with `T{}` on its first use in a world and destroyed with the world, after
// its objects. The declaration itself holds no state and needs no initialisation order.

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Event.h"

namespace engine {

// One world's values, by slot. Owned by the world (or a thread's detached store).
class WorldLocals {
 public:
  WorldLocals() = default;
  WorldLocals(WorldLocals&&) noexcept = default;
  WorldLocals& operator=(WorldLocals&& other) noexcept;
  WorldLocals(const WorldLocals&) = delete;
  WorldLocals& operator=(const WorldLocals&) = delete;
  ~WorldLocals() { Clear(); }

  template <class T>
  T& Get(size_t slot) {
    // Read every frame by shells and the like: the value made is found at once, and making it
    // stays out of line so that the reading costs a few instructions.
    if (slot < boxes_.size() && boxes_[slot]) [[likely]] {
      return static_cast<Box<T>*>(boxes_[slot].get())->value;
    }
    return Make<T>(slot);
  }
  // The value if it was made, without making it.
  template <class T>
  T* Find(size_t slot) const {
    if (slot < boxes_.size() && boxes_[slot])
      return &static_cast<Box<T>*>(boxes_[slot].get())->value;
    return nullptr;
  }

  // Destroys every value, the newest first; values made while doing so go too.
  void Clear();

 private:
  template <class T>
  [[gnu::noinline]] T& Make(size_t slot) {
    if (slot >= boxes_.size()) boxes_.resize(slot + 1);
    boxes_[slot] = std::make_unique<Box<T>>();
    return static_cast<Box<T>*>(boxes_[slot].get())->value;
  }

  struct BoxBase {
    virtual ~BoxBase() = default;
  };
  template <class T>
  struct Box final : BoxBase {
    T value{};
  };
  std::vector<std::unique_ptr<BoxBase>> boxes_;
};

namespace detail {
// The store of this thread while no world is on it (WorldLocal.cpp).
WorldLocals& DetachedLocals();
size_t NewWorldLocalSlot();
// The store of the world current on this thread, kept by World as the current world changes.
inline thread_local WorldLocals* currentLocals = nullptr;
// The store of the current world on this thread, or the thread's detached store.
inline WorldLocals& CurrentWorldLocals() {
  return currentLocals ? *currentLocals : DetachedLocals();
}
}  // namespace detail

template <class T>
class WorldLocal {
 public:
  constexpr WorldLocal() = default;
  WorldLocal(const WorldLocal&) = delete;
  WorldLocal& operator=(const WorldLocal&) = delete;

  T& Get() const { return detail::CurrentWorldLocals().Get<T>(Slot()); }
  T& operator*() const { return Get(); }
  T* operator->() const { return &Get(); }
  // The current world's value if it was made, without making it.
  T* Find() const { return detail::CurrentWorldLocals().Find<T>(Slot()); }

 private:
  // Taken on first use, so the declaration is constant-initialised.
  size_t Slot() const {
    const size_t slot = slot_.load(std::memory_order_acquire);
    if (slot != 0) [[likely]]
      return slot - 1;
    return TakeSlot();
  }
  [[gnu::noinline]] size_t TakeSlot() const {
    size_t expected = 0;
    const size_t fresh = detail::NewWorldLocalSlot() + 1;
    if (!slot_.compare_exchange_strong(expected, fresh, std::memory_order_acq_rel)) {
      return expected - 1;  // another thread got there first; the fresh slot stays unused
    }
    return fresh - 1;
  }
  mutable std::atomic<size_t> slot_{0};  // slot + 1, or 0 before first use
};

// An event with one subscriber list per world, used like `Event`.
template <class... Args>
class WorldEvent {
 public:
  using Callback = typename Event<Args...>::Callback;

  constexpr WorldEvent() = default;

  [[nodiscard]] Subscription Subscribe(Callback callback) const {
    return event_->Subscribe(std::move(callback));
  }
  // An event no one of this world ever subscribed to has no one to tell: it is not made for
  // that, so that raising it in play needs no room.
  void Raise(Args... args) const {
    if (Event<Args...>* event = event_.Find()) event->Raise(args...);
  }
  void operator()(Args... args) const { Raise(args...); }
  size_t SubscriberCount() const {
    const Event<Args...>* event = event_.Find();
    return event ? event->SubscriberCount() : 0;
  }
  // The current world's event, for code that takes an `Event&`.
  operator Event<Args...>&() const { return *event_; }

 private:
  WorldLocal<Event<Args...>> event_;
};

}  // namespace engine
