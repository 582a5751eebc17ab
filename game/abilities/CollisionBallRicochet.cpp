/*
 * Counts a flight's bounces down: after Arm(2) two hits redirect the shell and the third returns
 * false.
 */
#include "game/abilities/CollisionBallRicochet.h"

#include "engine/physics/Physics.h"
#include "game/combat/Bullet.h"

namespace game {

bool CollisionBallRicochet::CollitionIsLife(Bullet& ball, const engine::RaycastHit& hit) {
  if (_count <= 0) {
    ball.DeactivateRicochet();
    return false;
  }
  ball.Redirection(hit.distance, hit.normal);
  --_count;
  return true;
}

}  // namespace game
