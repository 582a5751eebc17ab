/*
 * Loads the shoot points from content and sends one pooled enemy shell outwards from each that
 * still exists.
 */
#include "game/bosses/Gatling.h"

#include "engine/content/Fields.h"
#include "game/combat/Bullet.h"

namespace game {

void Gatling::LoadFields(engine::FieldReader& reader) {
  BossGunBase::LoadFields(reader);
  reader.Read(_fields);
}

void Gatling::Shoot() const {
  for (const engine::Ref<engine::GameObject>& held : _fields.shootPoints) {
    const engine::GameObject* point = held.Get();
    if (!point) continue;
    glm::vec3 away = point->transform().position() - transform().position();
    // Flattened, so a muzzle mounted above or below the gun's origin does not tilt its shell's
    // direction.
    away.y = 0.0f;
    if (Bullet* shell = Bullet::Fire(PoolTag::EnemyBullet, point->transform().position(),
                                     AbilityType::None, away, static_cast<double>(power()),
                                     DIRECT_SCALE, DIRECT_SPEED)) {
      shell->SetSource(DamageSource::BossShell);
    }
  }
}

}  // namespace game
