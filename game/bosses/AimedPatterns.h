#pragma once
// The fixed gatling patterns of the small secondary guns: short bursts from one muzzle.
//   ForwardShot     7 shells 0.15 s apart straight ahead, then 1.5 s turning to the player
//   PlayerShooting  7 shells 0.3 s apart, following the player throughout
//   RandomShooting  7 shells 0.2 s apart, each turned by up to 5 degrees either way

#include "game/bosses/FixedPattern.h"

namespace game {

class ForwardShot : public FixedPattern {
 protected:
  const Rhythm& rhythm() const override;
  void Salvo(const engine::Transform& target, float power) override;
};

class PlayerShooting : public FixedPattern {
 protected:
  const Rhythm& rhythm() const override;
  void Salvo(const engine::Transform& target, float power) override;
};

class RandomShooting : public FixedPattern {
 protected:
  const Rhythm& rhythm() const override;
  void Salvo(const engine::Transform& target, float power) override;
};

}  // namespace game
