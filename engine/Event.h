#pragma once
// Multicast events: callbacks in subscription order, duplicates allowed. A raise covers the
// callbacks subscribed when it began; one unsubscribed during the raise is skipped (its owner
// may be gone), one subscribed during the raise waits for the next raise.
// Raising allocates nothing, so events can sit on hot paths.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace detail {

class EventListBase {
 public:
  virtual ~EventListBase() = default;
  virtual void Remove(uint64_t id) = 0;
};

}  // namespace detail

// Removes its callback when destroyed or reset. Safe to outlive the event.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::EventListBase> list, uint64_t id)
      : list_(std::move(list)), id_(id) {}
  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      list_ = std::move(other.list_);
      id_ = other.id_;
      other.id_ = 0;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (auto list = list_.lock(); list && id_ != 0) list->Remove(id_);
    list_.reset();
    id_ = 0;
  }
  bool IsActive() const { return id_ != 0 && !list_.expired(); }

 private:
  std::weak_ptr<detail::EventListBase> list_;
  uint64_t id_ = 0;
};

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  [[nodiscard]] Subscription Subscribe(Callback callback) {
    return Subscription(list_, list_->Add(std::move(callback)));
  }

  void Raise(Args... args) const { list_->Raise(args...); }
  void operator()(Args... args) const { Raise(args...); }

  size_t SubscriberCount() const { return list_->Count(); }

 private:
  class List final : public detail::EventListBase {
   public:
    uint64_t Add(Callback callback) {
      const uint64_t id = nextId_++;
      entries_.push_back(std::make_unique<Entry>(Entry{id, std::move(callback), false}));
      return id;
    }

    void Remove(uint64_t id) override {
      for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->id != id || entries_[i]->removed) continue;
        if (raising_ > 0) {
          entries_[i]->removed = true;
          hasRemoved_ = true;
        } else {
          entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return;
      }
    }

    void Raise(Args... args) {
      const size_t count = entries_.size();
      ++raising_;
      // Entries are boxed, so callbacks added during the raise cannot move the one running.
      for (size_t i = 0; i < count; ++i) {
        Entry* entry = entries_[i].get();
        if (!entry->removed) entry->callback(args...);
      }
      if (--raising_ == 0 && hasRemoved_) {
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
        hasRemoved_ = false;
      }
    }

    size_t Count() const {
      size_t count = 0;
      for (const auto& entry : entries_) count += entry->removed ? 0 : 1;
      return count;
    }

   private:
    struct Entry {
      uint64_t id;
      Callback callback;
      bool removed;
    };
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    int raising_ = 0;
    bool hasRemoved_ = false;
  };

  std::shared_ptr<List> list_ = std::make_shared<List>();
};

}  // namespace engine
