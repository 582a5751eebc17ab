#pragma once
// Runs the world's routines and delayed calls ("Invoke"), both bound to a host component.

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class Component;

// Identifies a delayed call; cancelling one that already ran does nothing.
struct InvokeHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Scheduler {
 public:
  // Room for more routines and delayed calls than a game has going at once, so that starting
  // one in play allocates nothing.
  static constexpr size_t ROOM_RESERVED = 64;

  Scheduler() {
    routines_.reserve(ROOM_RESERVED);
    invokes_.reserve(ROOM_RESERVED);
  }
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // Runs the routine at once up to its first wait.
  RoutineHandle Start(Component& host, Routine routine, uint64_t frame);
  void Stop(RoutineHandle handle);
  void StopAllOf(Component& host);
  bool IsRunning(RoutineHandle handle) const;

  // Calls `callback` once `delay` seconds of game time from now have passed, in the routine
  // phase, unless it is cancelled or the host is destroyed first.
  InvokeHandle Invoke(Component& host, std::function<void()> callback, double dueTime);
  void Cancel(InvokeHandle handle);
  void CancelAllOf(const Component& host);
  bool IsPending(InvokeHandle handle) const;

  // The routine phase: timed waits, next-frame waits and delayed calls that are due. A frame
  // in which nothing can be due (every wait is timed and none has come) walks nothing.
  void RunDue(uint64_t frame, double gameTime, double unscaledTime);
  // Walks the routines only when one of them waits for the end of a frame.
  void RunEndOfFrame(uint64_t frame);

  size_t RoutineCount() const;

 private:
  struct RoutineEntry {
    uint64_t id;
    Ref<Component> host;
    Routine::Handle handle;
    uint64_t suspendedFrame;
    bool stopped;
  };
  struct InvokeEntry {
    uint64_t id;
    Ref<Component> host;
    std::function<void()> callback;
    double dueTime;
    bool cancelled;
  };

  // Where the routine's entry is, or the number of entries once it has been compacted away.
  // Entries keep the order they were started in, which is the order of their ids.
  size_t IndexOf(RoutineHandle handle) const;
  void StopEntry(RoutineEntry& entry);
  // Resumes the entry at `index`; true while it is still suspended.
  bool Resume(size_t index, uint64_t frame);
  bool IsDue(const RoutineEntry& entry, uint64_t frame, double gameTime,
             double unscaledTime) const;
  // Takes a suspended routine's wait into the bounds below.
  void Note(const Wait& wait);
  void Compact();

  std::vector<RoutineEntry> routines_;
  std::vector<InvokeEntry> invokes_;
  uint64_t nextId_ = 1;
  uint64_t runningId_ = 0;
  // Bounds on what may be due, so that a frame tells at once that nothing is: each is kept at or
  // below the truth (a wait that ends or is cancelled may leave a bound early, never late) and is
  // made exact again by each walk. The earliest end of a game-time wait, of a real-time wait and
  // of a delayed call (the first two only while no routine waits for every frame, which walks
  // them all anyway); whether some routine waits for the next frame or on a predicate (asked
  // every frame); whether some routine waits for the end of the frame; whether an entry stopped
  // or was cancelled since the lists were last compacted.
  static constexpr double NEVER = std::numeric_limits<double>::infinity();
  double gameDue_ = NEVER;
  double realDue_ = NEVER;
  double invokeDue_ = NEVER;
  bool everyFrame_ = false;
  bool endOfFrame_ = false;
  bool stale_ = false;
};

}  // namespace engine
