/*
 * Gives three fixed rocket patterns their rhythm and the ranges across the field where their
 * rockets land. Each Salvo ignores the target and power it receives and calls FireRocket with its
 * own ranges.
 */
#include "game/bosses/RocketPatterns.h"

#include "engine/Random.h"
#include "engine/content/Fields.h"
#include "game/bosses/RocketTest.h"

namespace game {

void RocketPatternBase::LoadFields(engine::FieldReader& reader) {
  FixedPattern::LoadFields(reader);
  reader.Read(_fields);
}

// The range is in field positions, not relative to the launcher. Depth does follow the launcher:
// at z 20 the rocket lands at z 14.
void RocketPatternBase::FireRocket(float minX, float maxX) {
  const engine::GameObject* point = _fields.shotPoint.Get();
  const glm::vec3 from = point ? point->transform().position() : transform().position();
  const glm::vec3 aim{engine::Random::Range(minX, maxX), MARKER_HEIGHT,
                      transform().position().z - SHORT_OF_LAUNCHER};
  RocketTest::Launch(false, from, aim, GUIDE_HEIGHT, DAMAGE);
}

const FixedPattern::Rhythm& CenterRocket::rhythm() const {
  static const Rhythm r{
      .interval = 0.75f, .salvoes = 2, .wait = 3.0f, .followShooting = true, .followWaiting = true};
  return r;
}

// The middle range overlaps both sides and each x is drawn separately, so two rockets may land
// close together.
void CenterRocket::Salvo(const engine::Transform&, float) {
  FireRocket(-4.5f, 0.5f);
  FireRocket(0.5f, 4.5f);
  FireRocket(-2.0f, 2.0f);
}

const FixedPattern::Rhythm& LeftRightRocket::rhythm() const {
  static const Rhythm r{
      .interval = 0.5f, .salvoes = 3, .wait = 3.0f, .followShooting = true, .followWaiting = true};
  return r;
}

void LeftRightRocket::Salvo(const engine::Transform&, float) {
  FireRocket(-4.5f, 0.0f);
  FireRocket(0.0f, 4.5f);
}

const FixedPattern::Rhythm& RandomRockets::rhythm() const {
  // Built once and shared by all instances, so the returned reference stays valid.
  static const Rhythm r{
      .interval = 0.33f, .salvoes = 7, .wait = 3.0f, .followShooting = true, .followWaiting = true};
  return r;
}

void RandomRockets::Salvo(const engine::Transform&, float) {
  FireRocket(-4.5f, 4.5f);
}

}  // namespace game
