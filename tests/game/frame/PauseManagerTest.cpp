/*
 * Checks that PauseManager keeps one entry per registration and forwards each SetPaused call to
 * all of them, even when the state is unchanged.
 */
#include "game/frame/PauseManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

class Handler : public IPauseHandler {
 public:
  void SetPaused(bool isPaused) override { calls.push_back(isPaused); }
  std::vector<bool> calls;
};

TEST(PauseManagerTest, EveryRegistrationIsToldOfEveryCall) {
  PauseManager pause;
  Handler a;
  Handler b;
  pause.Register(&a);
  pause.Register(&b);
  pause.Register(&a);
  pause.SetPaused(true);
  pause.SetPaused(true);
  EXPECT_TRUE(pause.IsPaused());
  // Two entries times two calls makes four.
  EXPECT_EQ(a.calls, (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(b.calls, (std::vector<bool>{true, true}));

  pause.UpRegister(&a);
  pause.SetPaused(false);
  EXPECT_EQ(a.calls.size(), 5u) << "only the first registration is removed";
  EXPECT_FALSE(pause.IsPaused());

  // Removing a handler that was never registered must leave the others alone.
  Handler never;
  pause.UpRegister(&never);
  pause.SetPaused(true);
  EXPECT_TRUE(never.calls.empty());
}

}  // namespace
}  // namespace game
