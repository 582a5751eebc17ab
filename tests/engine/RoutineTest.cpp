#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/World.h"
#include "tests/support/AllocationCounter.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

class Host : public Component {
 public:
  Journal journal;

  Routine Timed() {
    journal.push_back("begin@" + Frame());
    co_await NextFrame{};
    journal.push_back("next@" + Frame());
    co_await Seconds{0.05f};
    journal.push_back("seconds@" + Frame());
    co_await EndOfFrame{};
    journal.push_back("end@" + Frame());
  }

  Routine Forever() {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  }

  // Takes a pointer because the handle is assigned only after StartRoutine returns; the first wait
  // makes sure that has happened before it is read.
  Routine StopsItself(RoutineHandle* self) {
    journal.push_back("before");
    co_await NextFrame{};
    // Does not cut the body off here: it runs on to the next wait and is not resumed from there.
    StopRoutine(*self);
    co_await NextFrame{};
    journal.push_back("never");
  }

  Routine Brief() {
    co_await NextFrame{};
    co_await Seconds{0.03f};
  }

  // Notes "name@frame" in `waits` once a wait of that kind ends.
  Routine NoteAfter(WaitKind kind, float seconds, std::string name) {
    switch (kind) {
      case WaitKind::Seconds:
        co_await Seconds{seconds};
        break;
      case WaitKind::RealSeconds:
        co_await RealSeconds{seconds};
        break;
      case WaitKind::NextFrame:
        co_await NextFrame{};
        break;
      default:
        co_await EndOfFrame{};
    }
    NoteWaitEnded(name);
  }
  Routine NoteThenSooner() {
    co_await Seconds{0.09f};
    NoteWaitEnded("first");
    // Begun inside the routine phase, and due before the wait still pending.
    StartRoutine(NoteAfter(WaitKind::Seconds, 0.03f, "sooner"));
  }
  void NoteWaitEnded(const std::string& name) { waits.push_back(name + "@" + Frame()); }

  int ticks = 0;
  Journal waits;  // without the frames' LateUpdates

 protected:
  void LateUpdate() override { journal.push_back("late@" + Frame()); }

 private:
  static std::string Frame() { return std::to_string(Time::frameCount()); }
};

class RoutineTest : public ::testing::Test {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(0.02f);
  }
  World world;
  // Declared after world, since members are initialised in that order and this one needs the
  // world.
  Host* host = world.CreateGameObject("Host")->AddComponent<Host>();
};

TEST_F(RoutineTest, WaitsResumeInTheirPhaseOfTheFrame) {
  host->StartRoutine(host->Timed());
  Frames(5);
  // Started before the first frame, it goes on in frame 1 after Update. Then 0.05 s of 0.02 s
  // frames: due in frame 4 (time 0.08 >= 0.07), and the end-of-frame wait finishes after
  // LateUpdate of that frame.
  EXPECT_EQ(host->journal, (Journal{"begin@0", "next@1", "late@1", "late@2", "late@3",
                                    "seconds@4", "late@4", "end@4", "late@5"}));
}

TEST_F(RoutineTest, UntilChecksFromTheNextFrame) {
  bool ready = true;
  int after = 0;
  struct Local {
    // Its state comes in as parameters, which are copied into the coroutine's frame; captures of a
    // lambda coroutine would stay in the closure and could be gone by the time it resumes.
    static Routine Wait(bool* ready, int* after) {
      co_await Until{[ready] { return *ready; }};
      ++*after;
    }
  };
  host->StartRoutine(Local::Wait(&ready, &after));
  EXPECT_EQ(after, 0) << "even a predicate that holds waits for the routine phase";
  Frames(1);
  EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, StopByHandleDeactivationOrDestruction) {
  RoutineHandle handle = host->StartRoutine(host->Forever());
  Frames(3);
  // One tick on starting and one in each of the three frames.
  EXPECT_EQ(host->ticks, 4);
  host->StopRoutine(handle);
  Frames(2);
  EXPECT_EQ(host->ticks, 4);

  host->StartRoutine(host->Forever());
  host->gameObject().SetActive(false);
  host->gameObject().SetActive(true);
  Frames(2);
  // The fifth tick came from the start itself; the frames after switching off and on add none.
  EXPECT_EQ(host->ticks, 5) << "deactivation ends the routine for good";

  Host* other = world.CreateGameObject("Other")->AddComponent<Host>();
  RoutineHandle otherHandle = other->StartRoutine(other->Forever());
  world.Destroy(&other->gameObject());
  Frames(2);
  EXPECT_FALSE(world.scheduler().IsRunning(otherHandle));
}

TEST_F(RoutineTest, RoutineMayStopItself) {
  RoutineHandle self;
  self = host->StartRoutine(host->StopsItself(&self));
  Frames(3);
  EXPECT_EQ(std::count(host->journal.begin(), host->journal.end(), "never"), 0);
  EXPECT_FALSE(world.scheduler().IsRunning(self));
}

TEST_F(RoutineTest, InvokeRunsOnGameTimeAndCanBeCancelled) {
  int calls = 0;
  // Due at 0.05 s: two frames reach 0.04 s, the third 0.06 s.
  host->Invoke([&] { ++calls; }, 0.05f);
  // Adds 100 so that a call that slipped through could not be mistaken for the other one.
  InvokeHandle cancelled = host->Invoke([&] { calls += 100; }, 0.05f);
  host->CancelInvoke(cancelled);
  Frames(2);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  Frames(3);
  EXPECT_EQ(calls, 1);

  // A destroyed host takes its pending calls with it.
  host->Invoke([&] { ++calls; }, 0.03f);
  world.Destroy(host);
  // Enough for the pending call to come due, at 0.04 s against 0.03 s, had it survived.
  Frames(2);
  EXPECT_EQ(calls, 1);
}

// The scheduler skips its walk while no wait can be due; each of these ends exactly in the frame
// it is due (frames of 0.02 s: a wait of s seconds begun at time t ends in the first frame whose
// time reaches t + s), while longer waits stay pending beside it.
TEST_F(RoutineTest, EachWaitEndsInTheFrameItIsDueWhateverElseWaits) {
  // First, a wait for the next frame, while which the timed ones begun after it are not noted.
  host->StartRoutine(host->NoteAfter(WaitKind::NextFrame, 0.0f, "next"));
  host->StartRoutine(host->NoteThenSooner());
  host->StartRoutine(host->NoteAfter(WaitKind::Seconds, 0.49f, "long"));
  host->Invoke(
      [&] {
        host->NoteWaitEnded("call");
        // A call made by a call, due before none other; and a routine begun in the routine
        // phase that waits for the end of the same frame.
        host->Invoke([&] { host->NoteWaitEnded("nested"); }, 0.01f);
        host->StartRoutine(host->NoteAfter(WaitKind::EndOfFrame, 0.0f, "end"));
      },
      0.25f);
  Frames(30);
  // With game time stopped, a real-time wait still ends and a game-time one waits.
  world.clock().timeScale = 0.0f;
  host->StartRoutine(host->NoteAfter(WaitKind::RealSeconds, 0.05f, "real"));
  host->StartRoutine(host->NoteAfter(WaitKind::Seconds, 0.01f, "paused"));
  Frames(5);
  world.clock().timeScale = 1.0f;
  Frames(1);
  EXPECT_EQ(host->waits, (Journal{"next@1", "first@5", "sooner@7", "call@13", "end@13", "nested@14",
                                  "long@25", "real@33", "paused@36"}));
}

TEST_F(RoutineTest, FramesOfEndedRoutinesAreReused) {
  // Warm up: the first routine of its size takes a frame from the heap.
  host->StartRoutine(host->Brief());
  // Brief needs three frames, one for NextFrame and two to cover 0.03 s, so it has ended and given
  // its frame back.
  Frames(4);
  host->journal.reserve(64);  // the host notes every LateUpdate
  const uint64_t before = testing_support::allocationCount.load();
  for (int i = 0; i < 50; ++i) {
    // Clearing keeps the reserved capacity, so the four notes of each round need no new storage.
    host->journal.clear();
    host->StartRoutine(host->Brief());
    Frames(4);
  }
  EXPECT_EQ(testing_support::allocationCount.load() - before, 0u);
}

}  // namespace
}  // namespace engine
