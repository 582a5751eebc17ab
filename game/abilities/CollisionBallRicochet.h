#pragma once
// The bounces of one shell's flight: each hit while bounces are left turns the shell off the
// surface it met (with a fresh life) and keeps it alive; the hit after the last bounce switches
// bouncing off and lets it stop. Lives on the shell's object and is armed again at each shot of
// the ricochet perk.

#include "engine/Component.h"
#include "game/combat/ICollisionBallHandler.h"

namespace game {

class CollisionBallRicochet : public engine::Component, public ICollisionBallHandler {
 public:
  void Arm(int count) { _count = count; }
  int Count() const { return _count; }
  bool CollitionIsLife(Bullet& ball, const engine::RaycastHit& hit) override;

 private:
  int _count = 0;  // bounces left
};

}  // namespace game
