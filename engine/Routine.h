#pragma once
// Routines: timed behaviour written as C++20 coroutines hosted by a component.
//
//   Routine Blink() {
//     for (int i = 0; i < 3; ++i) { Show(); co_await Seconds{0.2f}; Hide(); co_await NextFrame{}; }
//   }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first co_await, then resumes in the frame's routine phase
// (after Update) when its wait is over, or at the end of the frame for EndOfFrame. It stops when
// its handle is stopped, or when its host is destroyed or deactivated.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { NextFrame, Seconds, RealSeconds, EndOfFrame, Until };

struct Wait {
  WaitKind kind = WaitKind::NextFrame;
  double until = 0.0;  // game or unscaled seconds for the timed kinds
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type {
    Wait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Frames come from a recycling pool, so starting a routine on every hit allocates nothing
    // once the game has warmed up.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Identifies a started routine; stopping an ended one does nothing.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace detail {
double GameTimeNow();
double UnscaledTimeNow();

struct WaitAwaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) { handle.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame {
  detail::WaitAwaiter operator co_await() const { return {{WaitKind::NextFrame, 0.0, {}}}; }
};

// Waits this many seconds of game time (scaled by Time::timeScale).
struct Seconds {
  float seconds;
  detail::WaitAwaiter operator co_await() const {
    return {{WaitKind::Seconds, detail::GameTimeNow() + seconds, {}}};
  }
};

// Waits this many seconds of unscaled time.
struct RealSeconds {
  float seconds;
  detail::WaitAwaiter operator co_await() const {
    return {{WaitKind::RealSeconds, detail::UnscaledTimeNow() + seconds, {}}};
  }
};

struct EndOfFrame {
  detail::WaitAwaiter operator co_await() const { return {{WaitKind::EndOfFrame, 0.0, {}}}; }
};

// Checks the predicate once per frame from the next frame on, and goes on when it holds.
struct Until {
  std::function<bool()> predicate;
  detail::WaitAwaiter operator co_await() const& { return {{WaitKind::Until, 0.0, predicate}}; }
  detail::WaitAwaiter operator co_await() && {
    return {{WaitKind::Until, 0.0, std::move(predicate)}};
  }
};

}  // namespace engine
