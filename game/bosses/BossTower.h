#pragma once
// The turret of a boss body (and, small, a boss's secondary gun): it turns to fire its patterns
// at the player.

#include "game/bosses/BossGunBase.h"

namespace game {

class BossTower : public BossGunBase {};

}  // namespace game
