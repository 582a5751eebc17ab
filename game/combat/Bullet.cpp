#include "game/combat/Bullet.h"

#include <algorithm>
#include <optional>

#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/content/Fields.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/EffectManager.h"
#include "game/combat/FloatingText.h"
#include "game/combat/PlayerCharacteristic.h"
#include "game/combat/PoolManager.h"
#include "game/combat/ShellsInFlight.h"
#include "game/combat/Unit.h"
#include "game/frame/ColorsData.h"
#include "game/frame/ProjectContext.h"
#include "game/frame/Vector3Extension.h"
#include "game/frame/Tags.h"

namespace game {
namespace {

// Enemy shells fired up the field gain this much, so that they outrun the field's own motion.
constexpr float ENEMY_UPFIELD_BOOST = 5.0f;
constexpr float GATLING_BOOST = 5.0f;
// How far clear of a surface a bounce leaves the shell's next sweep, world units.
constexpr float BOUNCE_CLEARANCE = 0.02f;
// The hit collider of the boss.
constexpr std::string_view BOSS_TAG = "Boss";

uint32_t MaskOf(const std::vector<std::string>& names, const engine::GameObject& owner) {
  uint32_t mask = 0;
  for (const std::string& name : names) {
    const int layer = engine::LayerMask::NameToLayer(name);
    if (layer < 0) {
      engine::Debug::LogError("Bullet \"" + owner.name() + "\", mask names no layer: " + name);
      continue;
    }
    mask |= 1u << static_cast<uint32_t>(layer);
  }
  return mask;
}

// The unit a collider belongs to: on the collider's object or one of its parents, as
// GetComponentInParent finds it. Each object remembers its own answer, so that a hit on a known
// block costs no type test.
Unit* UnitOf(const engine::GameObject& object) {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
    if (Unit* unit = t->gameObject().CachedComponent<Unit>()) return unit;
  }
  return nullptr;
}

using Flights = ShellsInFlight<Bullet>;
constexpr size_t FLIGHTS_KEPT = 1024;  // a heavy volley keeps some hundreds in the air

}  // namespace

Bullet* Bullet::Fire(PoolTag tag, const glm::vec3& position, AbilityType parent,
                     const glm::vec3& direction, double power, float scale, float speed) {
  auto* bullet = dynamic_cast<Bullet*>(PoolManager::TakeFromPool(tag));
  if (!bullet) return nullptr;
  bullet->transform().SetPosition(position);
  bullet->_source = DamageSource::EnemyShell;
  bullet->Shot(parent, direction, power, scale, speed);
  return bullet;
}

void Bullet::Awake() {
  if (FeedbackPlayer* feedback = _fields.feedbackObject.Get()) {
    floatingText = feedback->gameObject().GetComponentInChildren<FloatingText>(true);
    // The numbers outlive the flight: the shell goes back to its pool at once after a hit.
    if (feedback->transform().IsChildOf(transform())) feedback->transform().SetParent(nullptr);
  }
  _collisionMask = MaskOf(_fields._collisionMask, gameObject());
  _ricochetMask = MaskOf(_fields._ricochetMask, gameObject());
  _currentCollisionMask = _collisionMask;
  _collisionHandlers.reserve(4);
  if (FeedbackPlayer* sound = _fields.sound.Get()) sound->Initialization();
  Flights::SetUp(&ReturnAllToPool, FLIGHTS_KEPT);
}

void Bullet::Shot(AbilityType parent, const glm::vec3& direction, double power, float scale,
                  float speed) {
  if (FeedbackPlayer* sound = _fields.sound.Get()) sound->PlayFeedbacks(transform().position());
  _speed = speed;
  _dead = false;
  _abilityParent = parent;
  const float length = glm::length(direction);
  _direction = length > 1e-5f ? direction / length : glm::vec3(0.0f);
  if (direction.z > 0.0f && _fields._tag == PoolTag::EnemyBullet) {
    _speed += ENEMY_UPFIELD_BOOST;
    _direction += glm::vec3(0.0f, 0.0f, ENEMY_UPFIELD_BOOST * engine::Time::deltaTime());
  }
  transform().SetRotation(Vector3Extension::LookRotationFlat(_direction));
  if (_fields._tag == PoolTag::GatlingBullet) _speed += GATLING_BOOST;
  _power = power;
  _hits.fill({});
  _lifeTime = _fields._baseLifeTime;
  transform().SetLocalScale(_fields._baseScale * scale);
  lastPosition = transform().position();
  _sweepStale = true;
  OnShotE.Raise(*this);
}

void Bullet::AddCollisionHandler(ICollisionBallHandler* handler) {
  if (!handler) return;
  auto* component = dynamic_cast<engine::Component*>(handler);
  _collisionHandlers.push_back(
      {handler, engine::Ref<engine::Component>(component), component != nullptr});
}

void Bullet::ActivateRicochet() {
  if (_fields.canRicochet) _currentCollisionMask = _ricochetMask;
  _sweepStale = true;
}

void Bullet::DeactivateRicochet() {
  _currentCollisionMask = _collisionMask;
  _sweepStale = true;
}

void Bullet::Redirection(float distance, const glm::vec3& normal) {
  if (!_fields.canRicochet) return;
  transform().Translate(_direction * (distance - _fields._radius));
  glm::vec3 reflected = _direction - 2.0f * glm::dot(_direction, normal) * normal;
  reflected.y = 0.0f;
  const float length = glm::length(reflected);
  _direction = length > 1e-5f ? reflected / length : glm::vec3(0.0f);
  transform().SetRotation(Vector3Extension::LookRotationFlat(_direction));
  // The next sweep starts one radius behind the shell: step off the surface by that much (and a
  // hair more), or the sweep would start inside what the shell just bounced off and meet it again.
  transform().Translate(_direction * (_fields._radius + BOUNCE_CLEARANCE));
  _lifeTime = _fields._baseLifeTime;
  _sweepStale = true;
}

double Bullet::Power() const {
  const float life = _lifeTime;
  const float base = _fields._baseLifeTime;
  const float reduce = _fields._lifetimeLerpReduceFromEnd;
  const float a = base == 0.0f ? 0.0f : std::clamp(life / base, 0.0f, 1.0f);
  const float b = base * reduce == 0.0f ? 0.0f : std::clamp(life / (base * reduce), 0.0f, 1.0f);
  return a > reduce ? _power : static_cast<double>(b) * _power;
}

std::vector<engine::Ref<Bullet>>& Bullet::InFlight() {
  return Flights::List();
}

void Bullet::ReturnAllToPool() {
  std::vector<engine::Ref<Bullet>>& inFlight = InFlight();
  std::vector<engine::Ref<Bullet>> returning;
  returning.swap(inFlight);
  for (const engine::Ref<Bullet>& ref : returning) {
    if (Bullet* bullet = ref.Get(); bullet && bullet->gameObject().activeSelf()) {
      bullet->ReturnToPool();
    }
  }
  // The list keeps its room for the next run; any shell that took off meanwhile stays on it, at
  // the place it took.
  returning.assign(inFlight.begin(), inFlight.end());
  inFlight.swap(returning);
}

void Bullet::OnTakeFromPool() {
  _collisionHandlers.clear();
  std::vector<engine::Ref<Bullet>>& inFlight = Flights::List();
  _flightIndex = inFlight.size();
  inFlight.emplace_back(this);
}

void Bullet::OnReturnedToPool() {
  LeaveFlight();
}

void Bullet::LeaveFlight() {
  std::vector<engine::Ref<Bullet>>& inFlight = InFlight();
  // Not there while all return to the pool at once, from the list taken aside.
  const size_t index = _flightIndex;
  if (index >= inFlight.size() || inFlight[index].Get() != this) return;
  // The last shell takes the leaving one's place.
  if (Bullet* last = inFlight.back().Get()) last->_flightIndex = index;
  inFlight[index] = std::move(inFlight.back());
  inFlight.pop_back();
}

void Bullet::ReturnToPool() {
  PoolManager::ReturnedToPool(*this);
}

void Bullet::OnDestroy() {
  LeaveFlight();
  if (FeedbackPlayer* feedback = _fields.feedbackObject.Get()) {
    engine::Destroy(&feedback->gameObject());
  }
}

void Bullet::Update() {
  if (ProjectContext::PauseManager().IsPaused()) return;
  _lifeTime -= engine::Time::deltaTime();
  if (_lifeTime <= 0.0f) ReturnToPool();
}

void Bullet::FixedUpdate() {
  if (_dead) {
    ReturnToPool();
    return;
  }
  if (ProjectContext::IsFrozen()) return;
  Sweep();
}

void Bullet::PrepareSweep(float step) {
  const float radius = _fields._radius;
  _sweepCast = engine::PhysicsWorld::PrepareSphereCast(
      radius, _direction, _speed * step + 2.0f * radius, _currentCollisionMask,
      engine::QueryTriggerInteraction::Collide);
  _sweepBack = _direction * radius;
  _sweepMove = _direction * _speed * step;
  _sweepStep = step;
  _sweepStale = false;
}

void Bullet::Sweep() {
  // Its own world's clock and physics, which are the stepping world's: every shell asks every
  // step, so the current world is not looked up each time.
  engine::World& home = world();
  const float step = home.clock().fixedDeltaTime;
  if (_sweepStale || step != _sweepStep) PrepareSweep(step);
  engine::PhysicsWorld& physics = home.physics();
  engine::Transform& place = transform();
  const glm::vec3 position = place.position();
  // The sweep starts one radius behind the shell. Nearly every step meets nothing, which the
  // grid tells at once; the cast is made only where it may meet something.
  const glm::vec3 origin = position - _sweepBack;
  const int count =
      physics.MayMeet(origin, _sweepCast) ? physics.SphereCast(origin, _sweepCast, _hits) : 0;
  if (count == 0) {
    place.SetPosition(position + _sweepMove);
    // Only the gatling's shells turn along their motion; the others need no last position.
    if (_fields._tag == PoolTag::GatlingBullet) {
      place.Translate(glm::vec3(0.0f, 0.0f, GATLING_BOOST * engine::Time::deltaTime()));
      const glm::vec3 motion = place.position() - lastPosition;
      place.SetRotation(Vector3Extension::LookRotationFlat(motion));
      lastPosition = place.position();
    }
    return;
  }
  const double critChance = PlayerCharacteristic::CurrentCritChance();
  const double critPower = PlayerCharacteristic::CurrentCritPower();
  // Both carry over from one hit of the step to the next.
  AbilityType abilityType = AbilityType::None;
  ColorBlockType colorType = ColorBlockType::GREEEN;
  for (int i = 0; i < count; ++i) {
    const engine::RaycastHit& hit = _hits[static_cast<size_t>(i)];
    if (OnHit(hit, abilityType, colorType, critChance, critPower)) continue;
    if (hit.point != glm::vec3(0.0f)) transform().SetPosition(hit.point);
    _dead = true;
    break;
  }
}

bool Bullet::OnHit(const engine::RaycastHit& hit, AbilityType& abilityType,
                   ColorBlockType& colorType, double critChance, double critPower) {
  if (!hit.gameObject) return false;
  const engine::GameObject& colliderObject = *hit.gameObject;
  // Looked up once: showing a number changes no object's components or parent.
  Unit* const unit = UnitOf(colliderObject);
  bool isCrit = false;
  if (_fields.canCrit) {
    const int n = engine::Random::Range(0, 101);
    const bool target = colliderObject.CompareTag(Tags::BLOCK) ||
                        colliderObject.CompareTag(Tags::MINIBOSS) ||
                        colliderObject.CompareTag(BOSS_TAG);
    if (critChance > n && target) {
      _power *= critPower;
      if (unit) ShowNumber(unit->FeedbackPoition(), _power);
      abilityType = AbilityType::CritS;
      isCrit = true;
    }
  }
  if (_fields._tag == PoolTag::DroneBullet && !colliderObject.CompareTag(Tags::BORDER_BULLET) &&
      !colliderObject.CompareTag(Tags::PLAYER)) {
    if (unit) ShowNumber(unit->FeedbackPoition(), _power);
    abilityType = AbilityType::Drone;
  }
  // Blocks, the tank and mini-bosses take shells; each unit knows how (see Unit::TakeShellHit).
  if (colliderObject.CompareTag(Tags::BLOCK) || colliderObject.CompareTag(Tags::PLAYER) ||
      colliderObject.CompareTag(Tags::MINIBOSS)) {
    const glm::vec3 position = transform().position();
    if (unit) {
      // Only the tank asks what hit it (for the cause of its death); the blocks' hits skip it.
      std::optional<DamageSourceScope> source;
      if (colliderObject.CompareTag(Tags::PLAYER)) source.emplace(_source);
      unit->TakeShellHit(Power(), isCrit, abilityType, colorType);
    }
    EffectManager::PlayCollisionBullet(position, ColorsData::GetColor(colorType));
  }
  bool isLife = false;
  for (size_t i = 0; i < _collisionHandlers.size(); ++i) {
    const Handler& entry = _collisionHandlers[i];
    if (entry.isComponent && !entry.owner) continue;
    if (entry.handler->CollitionIsLife(*this, hit)) isLife = true;
  }
  return isLife;
}

void Bullet::ShowNumber(const glm::vec3& position, double value) {
  if (FloatingText* text = floatingText.Get()) text->SetNumber(std::ceil(value));
  if (FeedbackPlayer* feedback = _fields.feedbackObject.Get()) {
    feedback->PlayFeedbacks(position + glm::vec3(0.0f, FloatingText::NUMBER_RISE, 0.0f), 1.0f);
  }
}

void Bullet::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
