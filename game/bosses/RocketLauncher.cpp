/*
 * Loads the launcher's muzzle and fires its direct rocket, which goes through the same RocketTest
 * launch as the patterns' rockets.
 */
#include "game/bosses/RocketLauncher.h"

#include "engine/content/Fields.h"
#include "game/bosses/GunPattern.h"
#include "game/bosses/RocketTest.h"

namespace game {

void RocketLauncher::LoadFields(engine::FieldReader& reader) {
  BossGunBase::LoadFields(reader);
  reader.Read(_fields);
}

void RocketLauncher::Shot() const {
  const engine::Transform* target = Target();
  if (!target) return;
  const engine::GameObject* point = _fields.shotPoint.Get();
  // Without a muzzle the rocket starts at the launcher itself; the landing depth uses the
  // launcher's position either way.
  const glm::vec3 from = point ? point->transform().position() : transform().position();
  RocketTest::Launch(false, from,
                     {target->position().x, GunPattern::MARKER_HEIGHT, transform().position().z},
                     DIRECT_GUIDE_HEIGHT, power());
}

}  // namespace game
