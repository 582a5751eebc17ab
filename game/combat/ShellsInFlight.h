#pragma once
// The shells of one kind that a world has in flight, in the order they took off, with the one
// menu subscription that sends them back to their pool. The subscription is made with the world's
// first shell of the kind (at pool fill), so that a shot subscribes nothing.

#include <cstddef>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/WorldLocal.h"
#include "game/frame/GameStatus.h"

namespace game {

template <class Shell>
class ShellsInFlight {
 public:
  // The current world's shells of the kind in flight.
  static std::vector<engine::Ref<Shell>>& List() { return world_->inFlight; }
  // Called as each shell is made: the world's first subscribes `returnAll` to the menu and makes
  // room for `room` shells in flight.
  static void SetUp(void (*returnAll)(), size_t room) {
    State& state = *world_;
    if (state.onMenu.IsActive()) return;
    state.onMenu = GameStatus::MenuE.Subscribe(returnAll);
    state.inFlight.reserve(room);
  }

 private:
  struct State {
    std::vector<engine::Ref<Shell>> inFlight;
    engine::Subscription onMenu;
  };
  static inline engine::WorldLocal<State> world_;
};

}  // namespace game
