#pragma once
// The explosion of one shell's flight: at a hit on a block it damages every block within _range
// of the shell (at most MAX_HITS of them), by _dmg of the shell's power, and the hit block by
// HIT_BLOCK_SHARE on top of its direct hit. It never keeps the shell alive. It lives on the
// shell's object and is armed again at each shot of the explosion perk, so shots allocate nothing.

#include <array>

#include "engine/Component.h"
#include "engine/physics/Collider.h"
#include "game/combat/ICollisionBallHandler.h"

namespace engine {
class ParticleBurst;
}

namespace game {

class CollisionBallExplosion : public engine::Component, public ICollisionBallHandler {
 public:
  static constexpr size_t MAX_HITS = 10;
  static constexpr double HIT_BLOCK_SHARE = 0.1;

  // Ready for a new flight; `flash` (may be null) is played where the shell bursts.
  void Arm(float range, float dmg, engine::ParticleBurst* flash);
  bool CollitionIsLife(Bullet& ball, const engine::RaycastHit& hit) override;

 private:
  void Explode(const Bullet& ball, const engine::GameObject& hitBlock);

  float _range = 0.0f;
  float _dmg = 0.0f;
  std::array<engine::Collider*, MAX_HITS> _hits{};
  uint32_t _mask = 0;
  engine::ParticleBurst* _flash = nullptr;  // the perk's, which outlives every shell's flight
};

}  // namespace game
