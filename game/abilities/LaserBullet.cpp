/*
 * Flies a pooled beam straight ahead at a fixed speed and burns the units it enters without
 * stopping at them. Shot sets the course and OnTakeFromPool enters the beam in a shared list of
 * beams in flight; FixedUpdate and OnTriggerEnter send it back to the pool at the end of its range
 * or at the border. The list lets ReturnAllToPool recall whatever is still flying, so a beam that
 * is returned or destroyed must leave it.
 */
#include "game/abilities/LaserBullet.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "game/battlefield/GamePlace.h"
#include "game/combat/Player.h"
#include "game/combat/PoolManager.h"
#include "game/combat/ShellsInFlight.h"
#include "game/combat/Unit.h"
#include "game/frame/NumberFormatter.h"
#include "game/frame/Tags.h"

namespace game {
namespace {

using Beams = ShellsInFlight<LaserBullet>;
constexpr size_t BEAMS_KEPT = 64;  // a volley is a few beams, each gone within a second

}  // namespace

void LaserBullet::Awake() {
  Beams::SetUp(&ReturnAllToPool, BEAMS_KEPT);
}

void LaserBullet::ReturnAllToPool() {
  // Only the beams in flight when the menu came; each leaves the front of the list as it goes.
  std::vector<engine::Ref<LaserBullet>>& inFlight = Beams::List();
  // The count is fixed before the loop, so beams added while others return are not chased, and the
  // empty test covers a return that removes more than one.
  for (size_t left = inFlight.size(); left > 0 && !inFlight.empty(); --left) {
    const engine::Ref<LaserBullet> oldest = inFlight.front();
    // Erased before the return, so the list shrinks even if the reference is dead, and LeaveFlight
    // then finds nothing to remove.
    inFlight.erase(inFlight.begin());
    if (LaserBullet* laser = oldest.Get()) laser->ReturnToPool();
  }
}

void LaserBullet::Shot(const glm::vec3& direction, double power, const glm::vec3& scale,
                       float speed) {
  if (FeedbackPlayer* feedback = _fields.feedbackObject.Get()) {
    floatingText = feedback->gameObject().GetComponentInChildren<FloatingText>(true);
  }
  move = true;
  const float length = glm::length(direction);
  // A direction of almost no length becomes zero instead of dividing by it; such a beam stays in
  // place but still uses up its distance and expires.
  _direction = length > 1e-5f ? direction / length : glm::vec3(0.0f);
  _power = power;
  // Turns the model about the vertical axis only: direction (1, 0, 0) gives 90 degrees, (0, 0, 1)
  // gives none.
  transform().SetRotation(
      glm::angleAxis(std::atan2(_direction.x, _direction.z), glm::vec3(0.0f, 1.0f, 0.0f)));
  distance = 0.0f;
  if (engine::GameObject* beam = _fields.laserObject.Get()) beam->transform().SetLocalScale(scale);
  maxDistance = GamePlace::GetWorldScreenDistance();
  _speed = speed;
}

void LaserBullet::OnTakeFromPool() {
  Beams::List().emplace_back(this);
}

void LaserBullet::OnReturnedToPool() {
  LeaveFlight();
  move = false;
}

void LaserBullet::OnDestroy() {
  LeaveFlight();
}

// Does nothing for a beam that is not listed, so it may run both on the return and on destruction.
void LaserBullet::LeaveFlight() {
  std::vector<engine::Ref<LaserBullet>>& inFlight = Beams::List();
  // In order: the beams go back on the menu oldest first.
  const auto found = std::find(inFlight.begin(), inFlight.end(), this);
  if (found != inFlight.end()) inFlight.erase(found);
}

void LaserBullet::ReturnToPool() {
  PoolManager::ReturnedToPool(*this);
}

void LaserBullet::FixedUpdate() {
  if (!move) return;
  const float step = _speed * engine::Time::fixedDeltaTime();
  distance += step;
  // At speed 50 and a step of 0.02 s the beam moves 1 unit a step, so with a range of 30 it goes
  // back on the 31st.
  if (distance > maxDistance) {
    ReturnToPool();
    move = false;
  }
  transform().Translate(_direction * step);
}

void LaserBullet::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  // The beam starts inside its own tank, which it must not burn.
  if (object.GetComponentInParent<Player>()) return;
  // Only units already on screen.
  if (Unit* unit = object.GetComponentInParent<Unit>();
      unit && unit->transform().position().z < GamePlace::GetTopBorder()) {
    if (FloatingText* text = floatingText.Get()) {
      text->SetValue(NumberFormatter::ToKMB(std::ceil(_power)));
    }
    if (FeedbackPlayer* feedback = _fields.feedbackObject.Get()) {
      feedback->PlayFeedbacks(unit->transform().position(), 1.0f);
    }
    unit->TakeDamage(_power, false, AbilityType::Laser);
  }
  // Checked apart from the unit test above, since the border ends the flight whether or not a unit
  // was hit.
  if (object.CompareTag(Tags::BORDER_BULLET)) ReturnToPool();
}

void LaserBullet::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
