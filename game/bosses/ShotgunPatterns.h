#pragma once
// The fixed turret patterns of the small secondary guns: they aim for a second, then fire.
//   ShotGunAiming       3 salvoes 0.75 s apart of 3 large shells within 5 degrees, 2 s wait
//   TripleShot          4 salvoes 0.33 s apart, one shell from every muzzle, no wait
//   ShotGun             one salvo of 8 large shells within 15 degrees, 2 s wait
//   AllDirectionsTower  spins for 0.7 s, aims, then 3 shells from every muzzle at once

#include "game/bosses/FixedPattern.h"

namespace game {

class ShotGunAiming : public FixedPattern {
 protected:
  const Rhythm& rhythm() const override;
  void Salvo(const engine::Transform& target, float power) override;
};

class TripleShot : public FixedPattern {
 protected:
  const Rhythm& rhythm() const override;
  void Salvo(const engine::Transform& target, float power) override;
};

class ShotGun : public FixedPattern {
 protected:
  const Rhythm& rhythm() const override;
  void Salvo(const engine::Transform& target, float power) override;
};

class AllDirectionsTower : public FixedPattern {
 public:
  struct Fields {
    float rotationSpeed = 180.0f;  // degrees per second while spinning
    template <class V>
    void VisitFields(V& visit) {
      visit("rotationSpeed", rotationSpeed);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

 protected:
  static constexpr float SPIN_TIME = 0.7f;

  const Rhythm& rhythm() const override;
  void Salvo(const engine::Transform& target, float power) override;
  void Aim(const engine::Transform& target, float time) override;

 private:
  Fields _fields;
};

}  // namespace game
