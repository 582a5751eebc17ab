#pragma once
// Exploding shells: one level; every passing shell bursts at its hit on a block and damages the
// blocks around it (see CollisionBallExplosion), with a flash where it bursts.

#include <vector>

#include "engine/Ref.h"
#include "engine/render/ParticleBurst.h"
#include "game/abilities/BulletModifier.h"

namespace game {

class AbilityExplosionShell : public BulletModifier {
 public:
  struct Fields {
    std::vector<float> _range{0.4f};  // explosion radius per level, world units
    std::vector<float> _dmg{0.5f};    // share of the shell's power for the blocks around
    engine::Ref<engine::ParticleBurst> _explosionEffect;  // the flash; may be absent
    template <class V>
    void VisitFields(V& visit) {
      visit("_range", _range);
      visit("_dmg", _dmg);
      visit("_explosionEffect", _explosionEffect);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;
  AbilityType Type() const override { return AbilityType::ExplosionBall; }
  int MaxLevel() const override { return 1; }

 protected:
  void Modify(Bullet& bullet) override;

 private:
  Fields _fields;
};

}  // namespace game
