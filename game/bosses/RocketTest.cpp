/*
 * Gathers four pooled objects into one rocket shot, steers the rocket through its points by damped
 * motion and turns the landing into a single blast. Launch places everything and ends in Shot,
 * which resets the state left by an earlier flight. Update then chases the point of the current
 * leg, and NextPoint moves on until the last leg explodes. However a flight ends, the marker and
 * guides are released before the rocket itself goes back to its pool.
 */
#include "game/bosses/RocketTest.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/SmoothDamp.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/bosses/RocketHelpPoint.h"
#include "game/bosses/RocketTarget.h"
#include "game/combat/DamageSource.h"
#include "game/combat/PoolManager.h"
#include "game/combat/Unit.h"
#include "game/frame/GameStatus.h"
#include "game/frame/ProjectContext.h"

namespace game {
namespace {

// Markers lie flat on the ground.
const glm::quat ROCKET_MARKER_ROTATION = glm::quat(glm::radians(glm::vec3(90.0f, 0.0f, 0.0f)));

// Returns nullptr both for an empty pool and for an object of the wrong kind; the latter is logged
// and handed back, so the pool does not lose it.
template <class T>
T* TakeRocketPart(PoolTag tag) {
  IPoolObj* obj = PoolManager::TakeFromPool(tag);
  if (!obj) return nullptr;
  if (auto* taken = dynamic_cast<T*>(obj)) return taken;
  engine::Debug::LogError("Rocket, the object of pool " + PoolTagName(tag) +
                          " is of another kind!");
  PoolManager::ReturnedToPool(*obj);
  return nullptr;
}

}  // namespace

RocketTest* RocketTest::Launch(bool mini, const glm::vec3& from, const glm::vec3& aim,
                               float guideHeight, float damage) {
  auto* marker = TakeRocketPart<RocketTarget>(mini ? PoolTag::MiniRocketTarget : PoolTag::RocketTarget);
  if (!marker) return nullptr;
  auto* rocket = TakeRocketPart<RocketTest>(mini ? PoolTag::MiniRocket : PoolTag::Rocket);
  auto* guide1 = TakeRocketPart<RocketHelpPoint>(mini ? PoolTag::MiniHelpPoint : PoolTag::HelpPoint);
  auto* guide2 = TakeRocketPart<RocketHelpPoint>(mini ? PoolTag::MiniHelpPoint : PoolTag::HelpPoint);
  // All four parts or none: whatever was taken is handed back, and nothing has been moved yet at
  // this point.
  if (!rocket || !guide1 || !guide2) {
    PoolManager::ReturnedToPool(*marker);
    if (rocket) PoolManager::ReturnedToPool(*rocket);
    if (guide1) PoolManager::ReturnedToPool(*guide1);
    if (guide2) PoolManager::ReturnedToPool(*guide2);
    return nullptr;
  }
  marker->transform().SetPositionAndRotation(aim, ROCKET_MARKER_ROTATION);
  rocket->transform().SetParent(nullptr);
  rocket->transform().SetPosition(from);
  // Only x and z of this are used, since the guides take their height from guideHeight. From z 0
  // to z 9 with guideHeight 12, the guides stand at z 3 and z 6, both at height 12.
  const glm::vec3 third = (aim - from) / 3.0f;
  guide1->transform().SetPosition({from.x + third.x, guideHeight, from.z + third.z});
  guide2->transform().SetPosition({aim.x - third.x, guideHeight, aim.z - third.z});
  // Must come after the marker is placed, because Init remembers the x it finds.
  marker->Init();
  rocket->Shot(*guide1, *guide2, *marker, damage);
  return rocket;
}

void RocketTest::Awake() {
  for (const std::string& name : _fields.explosionLayer) {
    const int layer = engine::LayerMask::NameToLayer(name);
    // A negative layer cannot be used as a shift below, so the name is skipped and the other names
    // still count.
    if (layer < 0) {
      engine::Debug::LogError("Rocket \"" + gameObject().name() +
                              "\", explosionLayer names no layer: " + name);
      continue;
    }
    _explosionMask |= 1u << static_cast<uint32_t>(layer);
  }
  _onWin = GameStatus::WinE.Subscribe([this] { StartReturn(); });
  _onMenu = GameStatus::MenuE.Subscribe([this] { StartReturn(); });
}

void RocketTest::Shot(RocketHelpPoint& hp1, RocketHelpPoint& hp2, RocketTarget& marker,
                      float power) {
  // A return still pending from earlier use would otherwise send the rocket back to its pool in
  // the middle of the new flight.
  StopRoutine(_return);
  _return = {};
  _returning = false;
  _explosionDamage = power;
  if (engine::GameObject* smoke = _fields.trail.Get()) smoke->SetActive(true);
  if (engine::GameObject* blast = _fields.effect.Get()) blast->SetActive(false);
  helpPoint = engine::Ref<RocketHelpPoint>(&hp1);
  helpPoint2 = engine::Ref<RocketHelpPoint>(&hp2);
  target = engine::Ref<RocketTarget>(&marker);
  _leg = Leg::First;
  velocity = glm::vec3(0.0f);
  _flightTime = 0.0f;
  _canFly = true;
}

// If the point of the leg no longer exists, the rocket's own position stands in, so Update has
// somewhere to steer.
glm::vec3 RocketTest::CurrentPoint() const {
  const engine::Component* point = nullptr;
  switch (_leg) {
    case Leg::First:
      point = helpPoint.Get();
      break;
    case Leg::Second:
      point = helpPoint2.Get();
      break;
    case Leg::Marker:
      point = target.Get();
      break;
  }
  return point ? point->transform().position() : transform().position();
}

void RocketTest::Update() {
  if (!_canFly || ProjectContext::PauseManager().IsPaused()) return;
  const float dt = engine::Time::deltaTime();
  _flightTime += dt;
  // Giving up causes no blast and skips the effect wait. Paused frames add nothing to the time
  // compared here.
  if (_flightTime > MAX_FLIGHT) {
    _canFly = false;
    ReleasePoints();
    PoolManager::ReturnedToPool(*this);
    return;
  }
  const glm::vec3 point = CurrentPoint();
  const glm::vec3 position = transform().position();
  const glm::vec3 look = point - glm::vec3(0.0f, LOOK_DROP, 0.0f) - position;
  // Normalizing a vector of almost no length would give no usable direction, so the rotation is
  // left as it was.
  if (glm::dot(look, look) > 1e-8f) {
    const glm::vec3 d = glm::normalize(look);
    const float yaw = std::atan2(d.x, d.z);
    // Rounding can push d.y just past 1, where asin gives NaN. Looking straight down, d.y is -1
    // and the pitch is +90 degrees.
    const float pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f));
    transform().SetRotation(glm::quat(glm::vec3(pitch, yaw, 0.0f)));
  }
  // The velocity carries over from leg to leg, so the path bends at a guide instead of stopping
  // there.
  const glm::vec3 moved = engine::SmoothDamp(position, point, velocity, _fields.smoothTime, dt);
  transform().SetPosition(moved);
  if (glm::length(point - moved) < REACHED) NextPoint();
}

void RocketTest::NextPoint() {
  switch (_leg) {
    case Leg::First:
      _leg = Leg::Second;
      break;
    case Leg::Second:
      _leg = Leg::Marker;
      break;
    case Leg::Marker:
      Explode();
      break;
  }
}

void RocketTest::Explode() {
  _canFly = false;
  const glm::vec3 position = transform().position();
  const int count = engine::Physics::OverlapSphere(position, _fields.explosionRadius,
                                                   _explosionMask, std::span(_blast));
  // A unit with several colliders in the blast is hurt once.
  size_t hitCount = 0;
  // Units are collected before any is hurt. Three colliders, two of them on one unit, leave
  // hitCount at 2.
  for (int i = 0; i < count; ++i) {
    Unit* unit = _blast[static_cast<size_t>(i)]->gameObject().GetComponentInParent<Unit>();
    if (!unit) continue;
    // Entries from hitCount on may be left from an earlier blast, so the search stops there.
    const auto end = _hitUnits.begin() + static_cast<std::ptrdiff_t>(hitCount);
    if (std::find(_hitUnits.begin(), end, unit) != end) continue;
    _hitUnits[hitCount++] = unit;
  }
  const DamageSourceScope source(DamageSource::Rocket);
  for (size_t i = 0; i < hitCount; ++i) {
    _hitUnits[i]->TakeDamage(_explosionDamage, false, AbilityType::None);
  }
  ReleasePoints();
  if (engine::GameObject* blast = _fields.effect.Get()) {
    blast->transform().SetPosition(position);
    blast->SetActive(true);
  }
  if (engine::GameObject* smoke = _fields.trail.Get()) smoke->SetActive(false);
  if (FeedbackPlayer* sound = _fields.exploisionSound.Get()) sound->PlayFeedbacks(position);
  StartReturn();
}

// Runs again after the effect wait, so the references are cleared: by then a marker or guide may
// already serve another rocket.
void RocketTest::ReleasePoints() {
  if (RocketTarget* marker = target.Get(); marker && marker->gameObject().activeSelf())
    PoolManager::ReturnedToPool(*marker);
  if (RocketHelpPoint* guide = helpPoint.Get(); guide && guide->gameObject().activeSelf())
    PoolManager::ReturnedToPool(*guide);
  if (RocketHelpPoint* guide = helpPoint2.Get(); guide && guide->gameObject().activeSelf())
    PoolManager::ReturnedToPool(*guide);
  target = nullptr;
  helpPoint = nullptr;
  helpPoint2 = nullptr;
}

// Win and menu events also reach rockets lying inactive in the pool, which ignore them. A rocket
// in flight keeps flying during the wait; if it lands then, the return already running stays the
// only one.
void RocketTest::StartReturn() {
  if (!gameObject().activeInHierarchy() || _returning) return;
  _returning = true;
  _return = StartRoutine(ReturnAfterEffect());
}

engine::Routine RocketTest::ReturnAfterEffect() {
  co_await engine::Seconds{EFFECT_TIME};
  _canFly = false;
  ReleasePoints();
  // Cleared before the rocket goes back, so the next Shot finds no old routine to stop.
  _return = {};
  _returning = false;
  PoolManager::ReturnedToPool(*this);
}

void RocketTest::LoadFields(engine::FieldReader& reader) {
  reader.Read(_fields);
}

}  // namespace game
