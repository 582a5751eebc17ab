#pragma once
// Asked by a shell after each hit whether it flies on: the explosion and ricochet perks install
// one per flight.

namespace engine {
struct RaycastHit;
}

namespace game {

class Bullet;

class ICollisionBallHandler {
 public:
  virtual ~ICollisionBallHandler() = default;
  // True: the shell lives on after this hit.
  virtual bool CollitionIsLife(Bullet& ball, const engine::RaycastHit& hit) = 0;
};

}  // namespace game
