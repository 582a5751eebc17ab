#pragma once
// The listener list of a widget (a button's clicks, an input field's end of edit). Unlike
// engine::Event, listeners are added without a token and can all be removed at once, as screens
// do when they rewire a shared widget.
//
// A call holds the list it started with, so listeners added or removed by a listener take effect
// from the next call; the list is copied only when it changes during a call (copy on write), and
// a call itself allocates nothing.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) {
    if (!listeners_) {
      listeners_ = std::make_shared<std::vector<Listener>>();
    } else if (listeners_.use_count() > 1) {
      listeners_ = std::make_shared<std::vector<Listener>>(*listeners_);  // a call holds it
    }
    listeners_->push_back(std::move(listener));
  }
  void RemoveAllListeners() { listeners_.reset(); }
  size_t listenerCount() const { return listeners_ ? listeners_->size() : 0; }

  void Invoke(Args... args) const {
    const std::shared_ptr<const std::vector<Listener>> held = listeners_;
    if (!held) return;
    for (const Listener& listener : *held) listener(args...);
  }

 private:
  std::shared_ptr<std::vector<Listener>> listeners_;
};

}  // namespace engine
