/*
 * Supplies three burst patterns, with their timing and the shell fired per salvo. The timing comes
 * from rhythm() and the shot from Salvo; the target passed to Salvo goes unused, so aiming rests
 * on the follow flags.
 */
#include "game/bosses/AimedPatterns.h"

#include "engine/Random.h"

namespace game {
namespace {

constexpr float AIMED_SHELL_SPEED = 20.0f;
constexpr float AIMED_SPREAD = 5.0f;

}  // namespace

const FixedPattern::Rhythm& ForwardShot::rhythm() const {
  // Built on the first call and shared by all instances, so the returned reference stays valid.
  static const Rhythm r{.interval = 0.15f, .salvoes = 7, .wait = 1.5f, .followWaiting = true};
  return r;
}

void ForwardShot::Salvo(const engine::Transform&, float power) {
  FireBullet(0, 0.0f, power, 1.0f, AIMED_SHELL_SPEED);
}

const FixedPattern::Rhythm& PlayerShooting::rhythm() const {
  static const Rhythm r{
      .interval = 0.3f, .salvoes = 7, .wait = 1.5f, .followShooting = true, .followWaiting = true};
  return r;
}

void PlayerShooting::Salvo(const engine::Transform&, float power) {
  FireBullet(0, 0.0f, power, 1.0f, AIMED_SHELL_SPEED);
}

const FixedPattern::Rhythm& RandomShooting::rhythm() const {
  static const Rhythm r{.interval = 0.2f, .salvoes = 7, .wait = 1.5f, .followWaiting = true};
  return r;
}

void RandomShooting::Salvo(const engine::Transform&, float power) {
  // A new angle is drawn per call, so the shells of one burst scatter separately.
  FireBullet(0, engine::Random::Range(-AIMED_SPREAD, AIMED_SPREAD), power, 1.0f, AIMED_SHELL_SPEED);
}

}  // namespace game
