#pragma once
// The boss's death as the battlefield follows it: the generator goes back to formations when a
// boss dies, but bosses sit a layer above the battlefield. So the event is declared here, and
// `BossBase::OnCrashEvent` names this very event: subscribers of both layers share one list, in
// subscription order.

#include "engine/WorldLocal.h"

namespace game {

class BossBase;

struct BossEvents {
  // At a boss's death, first.
  static inline engine::WorldEvent<BossBase&> OnCrashEvent;
};

}  // namespace game
