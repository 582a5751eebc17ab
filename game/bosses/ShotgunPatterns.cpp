/*
 * Defines four turret patterns as a pair each: a rhythm table for timing and aiming, and a Salvo
 * that fires the shells of one burst through FireBullet. The Salvo methods ignore the target, so
 * direction comes from the turret's aim plus the angle passed. Only AllDirectionsTower adds its
 * own aiming and a loaded field.
 */
#include "game/bosses/ShotgunPatterns.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/content/Fields.h"

namespace game {
namespace {

constexpr float SHOTGUN_SHELL_SPEED = 15.0f;
constexpr float SHOTGUN_SHELL_SCALE = 1.5f;

float ShotgunRandomSpeed() {
  // Gives 13.5 to 16.5. Each shell draws its own speed, so the shells of one salvo drift apart in
  // depth.
  return SHOTGUN_SHELL_SPEED * engine::Random::Range(0.9f, 1.1f);
}

}  // namespace

const FixedPattern::Rhythm& ShotGunAiming::rhythm() const {
  // Static because a reference is returned; all guns of the class share it. Members not named here
  // keep Rhythm's defaults.
  static const Rhythm r{.interval = 0.75f,
                        .salvoes = 3,
                        .wait = 2.0f,
                        .slowAim = true,
                        .followAiming = true,
                        .followShooting = true};
  return r;
}

void ShotGunAiming::Salvo(const engine::Transform&, float power) {
  // All three leave the first muzzle, each with its own angle; with 3 salvoes that makes 9 shells.
  for (int i = 0; i < 3; ++i)
    FireBullet(0, engine::Random::Range(-5.0f, 5.0f), power, SHOTGUN_SHELL_SCALE, ShotgunRandomSpeed());
}

const FixedPattern::Rhythm& TripleShot::rhythm() const {
  static const Rhythm r{.interval = 0.33f,
                        .firstAtOnce = false,
                        .salvoes = 4,
                        .wait = 0.0f,
                        .slowAim = true,
                        .followAiming = true};
  return r;
}

void TripleShot::Salvo(const engine::Transform&, float power) {
  // No spread and a fixed speed, so the shells stay level with each other. Three muzzles and 4
  // salvoes make 12 shells.
  for (size_t i = 0; i < fixedFields().shotPoints.size(); ++i)
    FireBullet(i, 0.0f, power, 1.0f, SHOTGUN_SHELL_SPEED);
}

const FixedPattern::Rhythm& ShotGun::rhythm() const {
  static const Rhythm r{.interval = 0.0f,
                        .salvoes = 1,
                        .wait = 2.0f,
                        .slowAim = true,
                        .followAiming = true,
                        .soundAtAimEnd = true};
  return r;
}

void ShotGun::Salvo(const engine::Transform&, float power) {
  // Angles are drawn independently, so the fan is uneven and differs with each shot.
  for (int i = 0; i < 8; ++i)
    FireBullet(0, engine::Random::Range(-15.0f, 15.0f), power, SHOTGUN_SHELL_SCALE, ShotgunRandomSpeed());
}

void AllDirectionsTower::LoadFields(engine::FieldReader& reader) {
  // The base reads its own fields from the same reader; Salvo depends on them for its muzzles.
  FixedPattern::LoadFields(reader);
  reader.Read(_fields);
}

const FixedPattern::Rhythm& AllDirectionsTower::rhythm() const {
  static const Rhythm r{.interval = 0.0f,
                        .salvoes = 1,
                        .wait = 2.0f,
                        .slowAim = true,
                        .followAiming = true,
                        .soundAtAimEnd = true,
                        .onShotAtSalvo = true};
  return r;
}

void AllDirectionsTower::Aim(const engine::Transform& target, float time) {
  // Spinning comes first, then tracking. At 180 degrees per second, 0.7 s turns the tower about
  // 126 degrees before Follow takes over.
  if (time >= SPIN_TIME) {
    Follow(target);
    return;
  }
  const float degrees = _fields.rotationSpeed * engine::Time::deltaTime();
  // The turn is multiplied on the left, so it goes around the world's vertical axis even if the
  // tower is tilted.
  transform().SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)) *
                          transform().rotation());
}

void AllDirectionsTower::Salvo(const engine::Transform&, float power) {
  for (size_t i = 0; i < fixedFields().shotPoints.size(); ++i) {
    // Fixed angles and speed make the same pattern every time: four muzzles give 12 shells.
    for (float angle : {10.0f, 0.0f, -10.0f}) FireBullet(i, angle, power, SHOTGUN_SHELL_SCALE, SHOTGUN_SHELL_SPEED);
  }
}

}  // namespace game
