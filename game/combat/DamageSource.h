#pragma once
// What dealt a hit, for the one that ends the player's tank: the code that deals damage names
// itself for the length of the hit (DamageSourceScope), and the tank reads it when it dies
// (Player::OnDeadEvent). A hit dealt outside any scope counts as Other.

#include "engine/WorldLocal.h"

namespace game {

// Other comes first: it is the value outside any scope (a per-world value starts as T{}).
enum class DamageSource {
  Other,
  Block,       // a block the tank ran into
  BossShell,   // a shell of a boss's or mini-boss's gun
  Rocket,      // a rocket's blast
  EnemyShell,  // any other enemy shell (an enemy tank's turret)
};

class DamageSourceScope {
 public:
  explicit DamageSourceScope(DamageSource source) : _outer(*_current) { *_current = source; }
  ~DamageSourceScope() { *_current = _outer; }
  DamageSourceScope(const DamageSourceScope&) = delete;
  DamageSourceScope& operator=(const DamageSourceScope&) = delete;

  // The source of the hit being dealt now.
  static DamageSource Current() { return *_current; }

 private:
  DamageSource _outer;
  static inline engine::WorldLocal<DamageSource> _current;
};

}  // namespace game
