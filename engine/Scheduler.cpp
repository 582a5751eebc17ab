#include "engine/Scheduler.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Routine frames by size class: a freed frame waits in its class's list for the next routine of
// that size. Frames are made a block at a time, so that a few more routines at once than ever
// before seldom allocate, and kept for the life of the thread.
class RoutineFramePool {
 public:
  static constexpr std::size_t GRANULE = 64;
  static constexpr std::size_t CLASSES = 32;  // frames up to 2 KiB are recycled
  // Blocks are large enough that a class's first block, made as a scene sets up, mostly covers
  // the routines of its size that run at once in play.
  static constexpr std::size_t FRAMES_PER_BLOCK = 64;
  static constexpr std::size_t BLOCK_HEADER = GRANULE;  // the next block; keeps frames aligned

  ~RoutineFramePool() {
    while (blocks_) ::operator delete(std::exchange(blocks_, *static_cast<void**>(blocks_)));
  }

  void* Allocate(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= CLASSES) return ::operator new(size);
    if (!free_[sizeClass]) MakeBlock(sizeClass);
    FreeFrame* frame = free_[sizeClass];
    free_[sizeClass] = frame->next;
    return frame;
  }

  void Release(void* memory, std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= CLASSES) {
      ::operator delete(memory);
      return;
    }
    auto* frame = static_cast<FreeFrame*>(memory);
    frame->next = free_[sizeClass];
    free_[sizeClass] = frame;
  }

 private:
  struct FreeFrame {
    FreeFrame* next;
  };
  static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / GRANULE; }

  void MakeBlock(std::size_t sizeClass) {
    const std::size_t frameSize = (sizeClass + 1) * GRANULE;
    auto* block = static_cast<char*>(::operator new(BLOCK_HEADER + FRAMES_PER_BLOCK * frameSize));
    *reinterpret_cast<void**>(block) = blocks_;
    blocks_ = block;
    for (std::size_t i = FRAMES_PER_BLOCK; i-- > 0;) {
      auto* frame = reinterpret_cast<FreeFrame*>(block + BLOCK_HEADER + i * frameSize);
      frame->next = free_[sizeClass];
      free_[sizeClass] = frame;
    }
  }

  FreeFrame* free_[CLASSES] = {};
  void* blocks_ = nullptr;  // every block made, newest first
};

RoutineFramePool& FramePool() {
  thread_local RoutineFramePool pool;
  return pool;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return FramePool().Allocate(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) {
  FramePool().Release(frame, size);
}

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& error) {
    Debug::LogException(std::string("Routine stopped by an exception: ") + error.what(),
                        std::string("thrown as ") + typeid(error).name() + " in a routine");
  } catch (...) {
    Debug::LogException("Routine stopped by an unknown exception", "thrown in a routine");
  }
}

Scheduler::~Scheduler() {
  for (RoutineEntry& entry : routines_) {
    if (!entry.stopped) entry.handle.destroy();
  }
}

RoutineHandle Scheduler::Start(Component& host, Routine routine, uint64_t frame) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  const uint64_t id = nextId_++;
  host.mayHaveRoutines_ = true;
  routines_.push_back({id, Ref<Component>(&host), handle, frame, false});
  Resume(routines_.size() - 1, frame);
  return {id};
}

bool Scheduler::Resume(size_t index, uint64_t frame) {
  const uint64_t id = routines_[index].id;
  const Routine::Handle handle = routines_[index].handle;
  const uint64_t outer = std::exchange(runningId_, id);
  handle.resume();
  runningId_ = outer;
  // The routine may have started others, so the entry is found again by index (entries are only
  // appended while routines run).
  RoutineEntry& entry = routines_[index];
  if (entry.stopped || handle.done()) {
    handle.destroy();
    entry.stopped = true;
    stale_ = true;
    return false;
  }
  entry.suspendedFrame = frame;
  Note(handle.promise().wait);
  return true;
}

// Inline: the walk below and Resume call it for every routine they look at.
inline void Scheduler::Note(const Wait& wait) {
  switch (wait.kind) {
    case WaitKind::NextFrame:
    case WaitKind::Until:
      everyFrame_ = true;
      return;
    case WaitKind::EndOfFrame:
      endOfFrame_ = true;
      return;
    case WaitKind::Seconds:
    case WaitKind::RealSeconds:
      break;
  }
  // While some routine waits for the next frame, that frame walks them all and makes the timed
  // bounds again: until then they are not read.
  if (everyFrame_) return;
  double& due = wait.kind == WaitKind::Seconds ? gameDue_ : realDue_;
  due = std::min(due, wait.until);
}

size_t Scheduler::IndexOf(RoutineHandle handle) const {
  const auto found =
      std::lower_bound(routines_.begin(), routines_.end(), handle.id,
                       [](const RoutineEntry& entry, uint64_t id) { return entry.id < id; });
  return found != routines_.end() && found->id == handle.id
             ? static_cast<size_t>(found - routines_.begin())
             : routines_.size();
}

void Scheduler::Stop(RoutineHandle handle) {
  const size_t index = IndexOf(handle);
  if (index < routines_.size()) StopEntry(routines_[index]);
}

void Scheduler::StopEntry(RoutineEntry& entry) {
  if (entry.stopped) return;
  entry.stopped = true;
  stale_ = true;
  // A routine that stops itself is destroyed once it has suspended (in Resume).
  if (entry.id != runningId_) entry.handle.destroy();
}

void Scheduler::StopAllOf(Component& host) {
  if (!host.mayHaveRoutines_) return;
  host.mayHaveRoutines_ = false;
  for (RoutineEntry& entry : routines_) {
    if (!entry.stopped && entry.host.Get() == &host) StopEntry(entry);
  }
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
  const size_t index = IndexOf(handle);
  return index < routines_.size() && !routines_[index].stopped;
}

InvokeHandle Scheduler::Invoke(Component& host, std::function<void()> callback, double dueTime) {
  const uint64_t id = nextId_++;
  invokes_.push_back({id, Ref<Component>(&host), std::move(callback), dueTime, false});
  invokeDue_ = std::min(invokeDue_, dueTime);
  return {id};
}

void Scheduler::Cancel(InvokeHandle handle) {
  for (InvokeEntry& entry : invokes_) {
    if (entry.id == handle.id && !entry.cancelled) entry.cancelled = stale_ = true;
  }
}

void Scheduler::CancelAllOf(const Component& host) {
  for (InvokeEntry& entry : invokes_) {
    if (entry.host.Get() == &host && !entry.cancelled) entry.cancelled = stale_ = true;
  }
}

bool Scheduler::IsPending(InvokeHandle handle) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& entry) {
    return entry.id == handle.id && !entry.cancelled;
  });
}

bool Scheduler::IsDue(const RoutineEntry& entry, uint64_t frame, double gameTime,
                      double unscaledTime) const {
  if (entry.suspendedFrame >= frame) return false;  // never twice in the frame it waited in
  const Wait& wait = entry.handle.promise().wait;
  switch (wait.kind) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Seconds:
      return gameTime >= wait.until;
    case WaitKind::RealSeconds:
      return unscaledTime >= wait.until;
    case WaitKind::EndOfFrame:
      return false;
    case WaitKind::Until:
      return wait.predicate();
  }
  return false;
}

void Scheduler::RunDue(uint64_t frame, double gameTime, double unscaledTime) {
  const bool routinesDue = everyFrame_ || gameTime >= gameDue_ || unscaledTime >= realDue_;
  if (routinesDue) {
    // Made exact again by this walk: from the waits left as they are, and from those resumed,
    // which Resume notes.
    everyFrame_ = false;
    gameDue_ = realDue_ = NEVER;
    // Routines and calls added during this phase wait for a later frame.
    const size_t routineCount = routines_.size();
    for (size_t i = 0; i < routineCount; ++i) {
      RoutineEntry& entry = routines_[i];
      if (entry.stopped) continue;
      Component* host = entry.host.Get();
      if (!host || !host->gameObject().activeInHierarchy()) {
        StopEntry(entry);
        continue;
      }
      if (IsDue(entry, frame, gameTime, unscaledTime)) {
        Resume(i, frame);
      } else {
        Note(entry.handle.promise().wait);
      }
    }
  }
  if (gameTime >= invokeDue_) {
    invokeDue_ = NEVER;
    const size_t invokeCount = invokes_.size();
    for (size_t i = 0; i < invokeCount; ++i) {
      if (invokes_[i].cancelled) continue;
      if (invokes_[i].dueTime > gameTime) {
        invokeDue_ = std::min(invokeDue_, invokes_[i].dueTime);
        continue;
      }
      invokes_[i].cancelled = stale_ = true;
      if (!invokes_[i].host) continue;
      // Moved out first: the callback may schedule more calls and grow the list.
      std::function<void()> callback = std::move(invokes_[i].callback);
      callback();
    }
  }
  Compact();
}

void Scheduler::RunEndOfFrame(uint64_t frame) {
  if (endOfFrame_) {
    // Those that wait again, or begin to wait during this phase, note it as they suspend.
    endOfFrame_ = false;
    const size_t routineCount = routines_.size();
    for (size_t i = 0; i < routineCount; ++i) {
      RoutineEntry& entry = routines_[i];
      if (entry.stopped || entry.handle.promise().wait.kind != WaitKind::EndOfFrame) continue;
      if (!entry.host) {
        StopEntry(entry);
        continue;
      }
      // Waits begun during this phase are beyond routineCount or already passed: next frame.
      Resume(i, frame);
    }
  }
  Compact();
}

void Scheduler::Compact() {
  if (runningId_ != 0 || !stale_) return;
  stale_ = false;
  std::erase_if(routines_, [](const RoutineEntry& entry) { return entry.stopped; });
  std::erase_if(invokes_, [](const InvokeEntry& entry) { return entry.cancelled; });
}

size_t Scheduler::RoutineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                           [](const RoutineEntry& e) { return !e.stopped; }));
}

}  // namespace engine
