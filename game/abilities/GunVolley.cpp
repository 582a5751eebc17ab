/*
 * Fires the whole fan in one call; each shell carries the full `power`, not a share, and a count
 * of zero fires nothing.
 */
#include "game/abilities/GunVolley.h"

#include "game/combat/Bullet.h"

namespace game {

void GunVolley::FireFan(PoolTag tag, const glm::vec3& muzzle, AbilityType parent,
                        std::span<const float> angles, int count, float turn, double power,
                        float scale) {
  for (int i = 0; i < count; ++i) {
    Bullet::Fire(tag, muzzle, parent, FanDirection(angles, i, turn), power, scale,
                 Bullet::GUN_SPEED);
  }
}

}  // namespace game
