#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;
// Box2D needs a box with some area; queries still use the exact size.
constexpr float MIN_BOX_HALF_EXTENT = 1e-3f;

Collider& ColliderOf(b2Fixture* fixture) {
  return *reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

// The turn of a rotation about the vertical axis as a Box2D angle: where the local x axis points
// on the ground plane.
float PlanarAngle(const glm::quat& rotation) {
  const glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
  return std::atan2(right.z, right.x);
}

// Sizes of a shape in the object's local space, scaled.
void ScaleShape(PlanarShape& shape, const glm::vec3& halfSize, const glm::vec3& scale) {
  if (shape.circle) {
    shape.radius = halfSize.x * std::max(scale.x, scale.z);
  } else {
    shape.halfExtents = {halfSize.x * scale.x, halfSize.z * scale.z};
  }
}

// The layer bit a collider is filed under in the grid: none for a layer no mask can name.
uint32_t LayerBitOf(const Collider& collider) {
  const int layer = collider.gameObject().layer();
  return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

// The bounds of a footprint on the plane, a little wider than exact, so that whatever a query
// meets at the very edge is still left to Box2D and the exact test rather than to rounding.
ColliderGrid::Box GridBounds(const Footprint& footprint) {
  constexpr float MARGIN = 0.05f;
  const PlanarShape& shape = footprint.shape;
  glm::vec2 half(std::abs(shape.radius));
  if (!shape.circle) {
    const glm::vec2 axis = glm::abs(footprint.axis);
    const glm::vec2 extents = glm::abs(shape.halfExtents);
    half = {axis.x * extents.x + axis.y * extents.y, axis.y * extents.x + axis.x * extents.y};
  }
  half += MARGIN;
  return {shape.center - half, shape.center + half};
}

// Every query makes one, every shell every step: kept inline.
[[gnu::always_inline]] inline b2AABB Bounds(glm::vec2 a, glm::vec2 b, float margin) {
  b2AABB box;
  box.lowerBound.Set(std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin);
  box.upperBound.Set(std::max(a.x, b.x) + margin, std::max(a.y, b.y) + margin);
  return box;
}

// Box2D's broad phase hands over the fixtures whose boxes overlap; `visit` returns false to stop.
template <class Visit>
class FixtureQuery final : public b2QueryCallback {
 public:
  explicit FixtureQuery(Visit& visit) : visit_(visit) {}
  bool ReportFixture(b2Fixture* fixture) override { return visit_(ColliderOf(fixture)); }

 private:
  Visit& visit_;
};

template <class Visit>
void Query(const b2World& world, const b2AABB& box, Visit visit) {
  FixtureQuery<Visit> query(visit);
  world.QueryAABB(&query, box);
}

// Keeps hits[0, count) sorted by distance, dropping the farthest once the buffer is full.
void InsertSorted(std::span<RaycastHit> hits, int& count, const RaycastHit& hit) {
  size_t position = static_cast<size_t>(count);
  while (position > 0 && hits[position - 1].distance > hit.distance) --position;
  if (position >= hits.size()) return;
  for (size_t i = std::min(static_cast<size_t>(count), hits.size() - 1); i > position; --i) {
    hits[i] = hits[i - 1];
  }
  hits[position] = hit;
  count = std::min(count + 1, static_cast<int>(hits.size()));
}

float Clamped(float distance) {
  return std::min(distance, Physics::MAX_DISTANCE);
}

constexpr size_t COLLIDERS_KEPT = 1024;
constexpr size_t BODIES_KEPT = 256;

}  // namespace

Rigidbody::Pose PhysicsWorld::PoseOf(const Transform& transform) {
  const glm::vec3 position = transform.position();
  return {{position.x, position.z}, PlanarAngle(transform.rotation())};
}

PhysicsWorld::PhysicsWorld(World& world) : world_(world), box2d_(b2Vec2(0.0f, 0.0f)) {
  box2d_.SetContactListener(this);
  // A sleeping body would miss a static collider moved onto it.
  box2d_.SetAllowSleeping(false);
  // Room for a busy field, so that what comes into play joins without new room.
  colliders_.reserve(COLLIDERS_KEPT);
  bodies_.reserve(BODIES_KEPT);
  lagging_.reserve(COLLIDERS_KEPT);
  bodyReach_.reserve(BODIES_KEPT);
}

PhysicsWorld::~PhysicsWorld() = default;

// [SECTION] Membership

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.registered_) return;
  collider.registered_ = true;
  collider.needsBuild_ = true;
  colliders_.push_back(&collider);
  changed_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  if (!collider.registered_) return;
  DestroyFixture(collider);
  grid_.Remove(collider, collider.filing_);
  collider.registered_ = false;
  collider.needsBuild_ = false;
  collider.needsSync_ = false;
  std::erase(colliders_, &collider);
}

void PhysicsWorld::LayerChanged(const Collider& collider) {
  grid_.SetLayers(collider, collider.filing_, LayerBitOf(collider));
}

void PhysicsWorld::MarkForBuild(Collider& collider) {
  collider.needsBuild_ = true;
  changed_ = true;
}

void PhysicsWorld::MarkForSync(Collider& collider) {
  collider.needsSync_ = true;
  changed_ = true;
}

void PhysicsWorld::AddRigidbody(Rigidbody& body) {
  if (body.registered_) return;
  body.registered_ = true;
  bodies_.push_back(&body);
  changed_ = true;  // its colliders move onto it at the synchronisation
  bodiesChanged_ = true;
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& body) {
  if (!body.registered_) return;
  body.registered_ = false;
  std::erase(bodies_, &body);
  if (body.body_) {
    // The fixtures go with the body; their colliders find a new home at the synchronisation.
    for (Collider* collider : colliders_) {
      if (collider->attached_ != &body) continue;
      collider->fixture_ = nullptr;
      collider->attached_ = nullptr;
      collider->needsBuild_ = true;
    }
    box2d_.DestroyBody(body.body_);
    body.body_ = nullptr;
  }
  body.velocity_ = glm::vec3(0.0f);
  body.pendingMove_.reset();
  changed_ = true;
  bodiesChanged_ = true;
}

// [SECTION] Synchronisation

void PhysicsWorld::SyncTransforms() {
  // Bodies first: colliders are placed on them.
  for (Rigidbody* body : bodies_) SyncBody(*body);
  // A collider is placed by its transforms, its shape and its body, so one whose transforms
  // have not moved, that was not edited and whose body may not have changed is where it was
  // (static blocks are never recomputed).
  for (Collider* collider : colliders_) {
    const uint64_t stamp = collider->transform().chainStamp();
    if (!bodiesChanged_ && !collider->needsBuild_ && !collider->needsSync_ &&
        collider->fixture_ && stamp == collider->syncedStamp_) {
      continue;
    }
    SyncCollider(*collider);
    collider->syncedStamp_ = stamp;
  }
  const Clock& clock = world_.clock();
  syncedKey_ = {clock.frameCount, clock.fixedTime, clock.inFixedStep};
  changed_ = false;
  bodiesChanged_ = false;
}

const Footprint& PhysicsWorld::CurrentFootprint(Collider& collider) {
  // A footprint comes of the collider's own transforms and shape alone, so others that moved
  // since need not be synchronised for it.
  if (collider.needsBuild_ || collider.needsSync_ || !collider.fixture_ ||
      collider.syncedStamp_ != collider.transform().chainStamp()) {
    SyncTransforms();
  }
  return collider.footprint_;
}

void PhysicsWorld::SyncBody(Rigidbody& body) {
  const uint64_t stamp = body.transform().chainStamp();
  if (body.body_ && stamp == body.syncedStamp_) return;
  const Rigidbody::Pose pose = PoseOf(body.transform());
  if (!body.body_) {
    b2BodyDef definition;
    definition.type = body.isKinematic() ? b2_kinematicBody : b2_dynamicBody;
    definition.position.Set(pose.position.x, pose.position.y);
    definition.angle = pose.angle;
    definition.linearVelocity.Set(body.velocity_.x, body.velocity_.z);
    definition.fixedRotation = true;
    body.body_ = box2d_.CreateBody(&definition);
  } else if (pose != body.syncedPose_) {
    body.body_->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
  }
  body.syncedPose_ = pose;
  body.syncedStamp_ = stamp;
}

Rigidbody* PhysicsWorld::HomeOf(const Collider& collider) const {
  for (const Transform* t = &collider.transform(); t; t = t->parent()) {
    for (Rigidbody* body : bodies_) {
      if (&body->transform() == t) return body;
    }
  }
  return nullptr;
}

namespace {

// The shape in the frame of a body whose object is `bodyTransform` (the collider's own or an
// ancestor), computed from local transforms only, so that it stays bit for bit the same while
// the body travels far from the origin.
PlanarShape BodyFrameShape(const Transform& transform, const glm::vec3& center, bool circle,
                           const glm::vec3& halfSize, const Transform& bodyTransform,
                           float bodyAngle) {
  glm::vec3 offset = center;
  for (const Transform* t = &transform; t != &bodyTransform; t = t->parent()) {
    offset = t->localPosition() + t->localRotation() * (t->localScale() * offset);
  }
  // Now in the body object's space; turn it into a world-space offset from the body.
  for (const Transform* t = &bodyTransform; t; t = t->parent()) {
    offset = t->localRotation() * (t->localScale() * offset);
  }
  const glm::vec2 planar(offset.x, offset.z);
  const glm::vec2 bodyX(std::cos(bodyAngle), std::sin(bodyAngle));
  const glm::vec2 bodyY(-bodyX.y, bodyX.x);
  PlanarShape shape;
  shape.circle = circle;
  shape.center = {glm::dot(planar, bodyX), glm::dot(planar, bodyY)};
  shape.angle = PlanarAngle(transform.rotation()) - bodyAngle;
  ScaleShape(shape, halfSize, glm::abs(transform.lossyScale()));
  return shape;
}

}  // namespace

Footprint PhysicsWorld::WorldFootprint(Collider& collider, const Collider::LocalShape& local) {
  const Transform& transform = collider.transform();
  const uint64_t stamp = transform.chainStamp();
  if (stamp != collider.poseStamp_) {
    collider.poseScale_ = glm::abs(transform.lossyScale());
    collider.poseAngle_ = PlanarAngle(transform.rotation());
    collider.poseStamp_ = stamp;
  }
  const glm::vec3 worldCenter = transform.TransformPoint(collider.center());
  PlanarShape shape;
  shape.circle = local.circle;
  shape.center = {worldCenter.x, worldCenter.z};
  shape.angle = collider.poseAngle_;
  ScaleShape(shape, local.halfSize, collider.poseScale_);
  const float halfHeight = local.halfSize.y * collider.poseScale_.y;
  return Footprint(shape, worldCenter.y - halfHeight, worldCenter.y + halfHeight);
}

void PhysicsWorld::SyncCollider(Collider& collider) {
  const Collider::LocalShape local = collider.Shape();
  const Footprint footprint = WorldFootprint(collider, local);
  Rigidbody* home = HomeOf(collider);
  PlanarShape& built = collider.builtShape_;
  if (collider.needsBuild_ || !collider.fixture_ || home != collider.attached_) {
    Build(collider, home, footprint);
  } else if (home) {
    const PlanarShape onBody =
        BodyFrameShape(collider.transform(), collider.center(), local.circle, local.halfSize,
                       home->transform(), home->syncedPose_.angle);
    if (onBody != built) Build(collider, home, footprint);
  } else {
    const PlanarShape& now = footprint.shape;
    if (now.halfExtents != built.halfExtents || now.radius != built.radius) {
      Build(collider, home, footprint);
    } else if ((now.center != built.center || now.angle != built.angle) && !collider.lagging_) {
      collider.lagging_ = true;  // Place moves it in Box2D when needed
      lagging_.push_back(&collider);
    }
  }
  collider.needsSync_ = false;
  SetFootprint(collider, footprint);
}

void PhysicsWorld::PlaceLagging() {
  for (Collider* collider : lagging_) Place(*collider);
  lagging_.clear();
}

void PhysicsWorld::PlaceLaggingNearBodies(float deltaTime) {
  if (lagging_.empty()) return;
  // Box2D pairs fixtures by their boxes fattened by b2_aabbExtension (a moved one's by up to
  // twice that); a body's box widened by several times that and by its step's travel meets the
  // collider, where it stands or where Box2D still has it, well before Box2D could pair them.
  constexpr float REACH = 4.0f * b2_aabbExtension;
  bodyReach_.clear();
  for (const Rigidbody* body : bodies_) {
    const b2Body* b2 = body->body_;
    if (!b2) continue;
    const b2Vec2 velocity = b2->GetLinearVelocity();
    const float reach = REACH + (std::abs(velocity.x) + std::abs(velocity.y)) * deltaTime;
    for (const b2Fixture* fixture = b2->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
      const b2AABB& box = fixture->GetAABB(0);
      bodyReach_.push_back({{box.lowerBound.x - reach, box.lowerBound.y - reach},
                            {box.upperBound.x + reach, box.upperBound.y + reach}});
    }
  }
  std::erase_if(lagging_, [&](Collider* collider) {
    const b2AABB& tree = collider->fixture_->GetAABB(0);
    const ColliderGrid::Box stale{{tree.lowerBound.x, tree.lowerBound.y},
                                  {tree.upperBound.x, tree.upperBound.y}};
    const ColliderGrid::Box now = GridBounds(collider->footprint_);
    const bool near = std::any_of(bodyReach_.begin(), bodyReach_.end(), [&](const auto& reach) {
      return reach.Overlaps(stale) || reach.Overlaps(now);
    });
    if (near) Place(*collider);
    return near;
  });
}

void PhysicsWorld::Place(Collider& collider) {
  collider.lagging_ = false;
  const PlanarShape& now = collider.footprint_.shape;
  PlanarShape& built = collider.builtShape_;
  if (now.center == built.center && now.angle == built.angle) return;
  collider.staticBody_->SetTransform(b2Vec2(now.center.x, now.center.y), now.angle);
  built = now;
}

void PhysicsWorld::SetFootprint(Collider& collider, const Footprint& footprint) {
  collider.footprint_ = footprint;
  grid_.Place(collider, collider.filing_, GridBounds(footprint), LayerBitOf(collider));
}

void PhysicsWorld::Build(Collider& collider, Rigidbody* home, const Footprint& footprint) {
  DestroyFixture(collider);
  const Collider::LocalShape local = collider.Shape();
  b2Body* body;
  PlanarShape shape;
  b2Vec2 offset(0.0f, 0.0f);
  float angle = 0.0f;
  if (home) {
    body = home->body_;
    shape = BodyFrameShape(collider.transform(), collider.center(), local.circle, local.halfSize,
                           home->transform(), home->syncedPose_.angle);
    offset.Set(shape.center.x, shape.center.y);
    angle = shape.angle;
  } else {
    // A static collider has a body of its own, so that moving it is a SetTransform.
    shape = footprint.shape;
    b2BodyDef definition;
    definition.position.Set(shape.center.x, shape.center.y);
    definition.angle = shape.angle;
    body = box2d_.CreateBody(&definition);
    collider.staticBody_ = body;
  }
  b2CircleShape circle;
  b2PolygonShape box;
  b2FixtureDef fixture;
  if (shape.circle) {
    circle.m_p = offset;
    circle.m_radius = shape.radius;
    fixture.shape = &circle;
  } else {
    box.SetAsBox(std::max(shape.halfExtents.x, MIN_BOX_HALF_EXTENT),
                 std::max(shape.halfExtents.y, MIN_BOX_HALF_EXTENT), offset, angle);
    fixture.shape = &box;
  }
  fixture.isSensor = collider.isTrigger();
  fixture.density = 1.0f;
  fixture.friction = 0.0f;  // a tank pressed against a wall still slides along it
  fixture.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
  collider.fixture_ = body->CreateFixture(&fixture);
  collider.attached_ = home;
  collider.builtShape_ = shape;
  collider.needsBuild_ = false;
}

void PhysicsWorld::DestroyFixture(Collider& collider) {
  if (collider.staticBody_) {
    box2d_.DestroyBody(collider.staticBody_);
  } else if (collider.fixture_) {
    collider.attached_->body_->DestroyFixture(collider.fixture_);
  }
  collider.staticBody_ = nullptr;
  collider.fixture_ = nullptr;
  collider.attached_ = nullptr;
  if (collider.lagging_) {
    collider.lagging_ = false;
    std::erase(lagging_, &collider);
  }
}

// [SECTION] Stepping

void PhysicsWorld::FixedStep(float deltaTime) {
  SyncTransforms();
  for (Rigidbody* body : bodies_) {
    if (body->pendingMove_) StartMove(*body, deltaTime);
  }
  PlaceLaggingNearBodies(deltaTime);
  box2d_.Step(deltaTime, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
  for (Rigidbody* body : bodies_) WriteBack(*body, deltaTime);
  for (Collider* collider : colliders_) {
    if (!collider->attached_) continue;
    SetFootprint(*collider, WorldFootprint(*collider, collider->Shape()));
  }
  // Pairs touching on the plane begin once their heights meet, and may begin again after their
  // heights have parted.
  for (Touch& touch : touches_) {
    const bool overlap = HeightsOverlap(*touch.contact);
    if (overlap && !touch.entered) Record(*touch.contact);
    touch.entered = overlap;
  }
  Deliver();
}

void PhysicsWorld::StartMove(Rigidbody& body, float deltaTime) {
  b2Body& b2 = *body.body_;
  const b2Vec2 velocity = b2.GetLinearVelocity();
  body.velocity_.x = velocity.x;  // restored after the step
  body.velocity_.z = velocity.y;
  const b2Vec2 target(body.pendingMove_->x, body.pendingMove_->z);
  const b2Vec2 travel = target - b2.GetPosition();
  if (travel.Length() > b2_maxTranslation) {
    b2.SetTransform(target, b2.GetAngle());
    b2.SetLinearVelocity(b2Vec2(0.0f, 0.0f));
  } else {
    b2.SetLinearVelocity((1.0f / deltaTime) * travel);
  }
}

void PhysicsWorld::WriteBack(Rigidbody& body, float deltaTime) {
  const b2Vec2 position = body.body_->GetPosition();
  Transform& transform = body.transform();
  glm::vec3 world = transform.position();
  bool moved =
      position.x != body.syncedPose_.position.x || position.y != body.syncedPose_.position.y;
  if (body.pendingMove_) {
    world.y = body.pendingMove_->y;
    body.body_->SetLinearVelocity(b2Vec2(body.velocity_.x, body.velocity_.z));
    body.pendingMove_.reset();
    moved = true;
  } else if (body.velocity_.y != 0.0f) {
    world.y += body.velocity_.y * deltaTime;
    moved = true;
  }
  if (!moved) return;
  world.x = position.x;
  world.z = position.y;
  transform.SetPosition(world);
  body.syncedPose_ = PoseOf(transform);
  body.syncedStamp_ = transform.chainStamp();
}

// [SECTION] Contacts

bool PhysicsWorld::HeightsOverlap(b2Contact& contact) const {
  const Footprint& a = ColliderOf(contact.GetFixtureA()).footprint_;
  const Footprint& b = ColliderOf(contact.GetFixtureB()).footprint_;
  return a.OverlapsHeights(b.yMin, b.yMax);
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
  const bool overlap = HeightsOverlap(*contact);
  touches_.push_back({contact, overlap});
  if (overlap) Record(*contact);
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  std::erase_if(touches_, [contact](const Touch& touch) { return touch.contact == contact; });
}

void PhysicsWorld::PreSolve(b2Contact* contact, const b2Manifold*) {
  // Solid colliders apart in height pass each other.
  if (!HeightsOverlap(*contact)) contact->SetEnabled(false);
}

void PhysicsWorld::Record(b2Contact& contact) {
  Collider& a = ColliderOf(contact.GetFixtureA());
  Collider& b = ColliderOf(contact.GetFixtureB());
  const Footprint& fa = a.footprint_;
  const Footprint& fb = b.footprint_;
  glm::vec2 planar = (fa.shape.center + fb.shape.center) * 0.5f;
  const int pointCount = contact.GetManifold()->pointCount;
  if (pointCount > 0) {
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    planar = glm::vec2(0.0f);
    for (int i = 0; i < pointCount; ++i) {
      planar += glm::vec2(manifold.points[i].x, manifold.points[i].y);
    }
    planar /= static_cast<float>(pointCount);
  }
  const float height = (std::max(fa.yMin, fb.yMin) + std::min(fa.yMax, fb.yMax)) * 0.5f;
  const auto velocityOf = [](const Collider& collider) {
    return collider.attached_ ? collider.attached_->velocity() : glm::vec3(0.0f);
  };
  events_.push_back({Ref<Collider>(&a), Ref<Collider>(&b),
                     contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor(),
                     glm::vec3(planar.x, height, planar.y), velocityOf(a), velocityOf(b)});
}

void PhysicsWorld::Deliver() {
  // Hooks run no physics step, so the list does not grow while it is walked.
  for (const ContactEvent& event : events_) {
    Collider* a = event.a.Get();
    Collider* b = event.b.Get();
    if (!a || !b || !a->registered_ || !b->registered_) continue;
    if (event.trigger) {
      SendTrigger(*a, *b);
      SendTrigger(*b, *a);
    } else {
      SendCollision(*a, *b, event.point, event.velocityB - event.velocityA);
      SendCollision(*b, *a, event.point, event.velocityA - event.velocityB);
    }
  }
  events_.clear();
}

void PhysicsWorld::SendTrigger(Collider& self, Collider& other) {
  GameObject& object = self.gameObject();
  GameObject* bodyObject = self.attached_ ? &self.attached_->gameObject() : nullptr;
  Physics::SendTriggerEnter(object, other);
  if (bodyObject && bodyObject != &object) Physics::SendTriggerEnter(*bodyObject, other);
}

void PhysicsWorld::SendCollision(Collider& self, Collider& other, const glm::vec3& point,
                                 const glm::vec3& relativeVelocity) {
  GameObject& object = self.gameObject();
  GameObject* bodyObject = self.attached_ ? &self.attached_->gameObject() : nullptr;
  const Collision collision{&other, &other.gameObject(), other.attached_, point, relativeVelocity};
  Physics::SendCollisionEnter(object, collision);
  if (bodyObject && bodyObject != &object) Physics::SendCollisionEnter(*bodyObject, collision);
}

// [SECTION] Queries

bool PhysicsWorld::MayFind(const b2AABB& box, uint32_t layerMask,
                           QueryTriggerInteraction triggers) const {
  const ColliderGrid::Box planar{{box.lowerBound.x, box.lowerBound.y},
                                 {box.upperBound.x, box.upperBound.y}};
  return grid_.AnyOverlapping(planar, layerMask, [&](const Collider& collider) {
    return Accepts(collider, layerMask, triggers);
  });
}

PhysicsWorld::SpherePath PhysicsWorld::PathOf(const glm::vec3& origin, float radius,
                                              const glm::vec3& direction, float distance) {
  SpherePath path;
  path.radius = std::max(radius, 0.0f);
  const float length = glm::length(direction);
  path.unit = length > 1e-9f ? direction / length : glm::vec3(0.0f);
  // The sphere moves on the ground plane by the plane's part of the direction.
  path.planarLength = glm::length(glm::vec2(path.unit.x, path.unit.z));
  const bool moves = path.planarLength > 1e-6f;
  path.along = moves ? glm::vec2(path.unit.x, path.unit.z) / path.planarLength : glm::vec2(0.0f);
  path.reach = moves ? Clamped(distance) * path.planarLength : 0.0f;
  path.start = {origin.x, origin.z};
  path.y = origin.y;
  path.low = origin.y - path.radius;
  path.high = origin.y + path.radius;
  path.box = Bounds(path.start, path.start + path.along * path.reach, path.radius);
  return path;
}

void PhysicsWorld::ConsiderForSweep(Collider& collider, const SpherePath& path,
                                    std::span<RaycastHit> hits, int& count, bool& tied) {
  const Footprint& footprint = collider.footprint_;
  const std::optional<float> travel =
      footprint.SweepCircle(path.start, path.along, path.radius, path.reach);
  if (!travel) return;
  RaycastHit hit;
  hit.collider = &collider;
  hit.gameObject = &collider.gameObject();
  if (*travel <= 0.0f) {
    hit.normal = -path.unit;
  } else {
    const glm::vec2 center = path.start + path.along * *travel;
    const glm::vec2 surface = footprint.ClosestPoint(center);
    const glm::vec2 outward = center - surface;
    const float outwardLength = glm::length(outward);
    const glm::vec2 normal = outwardLength > 0.0f ? outward / outwardLength : -path.along;
    hit.point = {surface.x, std::clamp(path.y, footprint.yMin, footprint.yMax), surface.y};
    hit.normal = {normal.x, 0.0f, normal.y};
    hit.distance = *travel / path.planarLength;
  }
  for (int i = 0; i < count; ++i) {
    const float other = hits[static_cast<size_t>(i)].distance;
    if (other == hit.distance) tied = true;
  }
  InsertSorted(hits, count, hit);
}

int PhysicsWorld::SweepSphere(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              float distance, uint32_t layerMask, std::span<RaycastHit> hits,
                              QueryTriggerInteraction triggers) {
  const SpherePath path = PathOf(origin, radius, direction, distance);
  // Every collider a hit can come from has its bounds filed in the grid and its box in Box2D's
  // tree, so the grid's colliders give the same hits as Box2D's; sorted by distance they are in
  // the same order, unless two lie at one distance: then Box2D's order of finding decides.
  int count = 0;
  bool tied = false;  // two hits at one distance, whose order is the order they were found in
  const ColliderGrid::Box planar{{path.box.lowerBound.x, path.box.lowerBound.y},
                                 {path.box.upperBound.x, path.box.upperBound.y}};
  const bool walked = grid_.VisitOverlapping(planar, [&](Collider& collider) {
    if (Considers(collider, path.low, path.high, layerMask, triggers)) {
      ConsiderForSweep(collider, path, hits, count, tied);
    }
    return false;
  });
  if (walked && !tied) return count;
  return SweepSphereInTree(path, layerMask, hits, triggers);
}

int PhysicsWorld::SweepSphereInTree(const SpherePath& path, uint32_t layerMask,
                                    std::span<RaycastHit> hits, QueryTriggerInteraction triggers) {
  int count = 0;
  bool tied = false;
  Query(PlacedTree(), path.box, [&](Collider& collider) {
    if (Considers(collider, path.low, path.high, layerMask, triggers)) {
      ConsiderForSweep(collider, path, hits, count, tied);
    }
    return true;
  });
  return count;
}

PreparedSphereCast PhysicsWorld::PrepareSphereCast(float radius, const glm::vec3& direction,
                                                   float distance, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
  PreparedSphereCast cast;
  cast.radius = radius;
  cast.direction = direction;
  cast.distance = distance;
  cast.layerMask = layerMask;
  cast.triggers = triggers;
  cast.valid = distance >= 0.0f;
  const float perUnit = Clamped(distance) / std::sqrt(glm::dot(direction, direction));
  const glm::vec2 reach(direction.x * perUnit, direction.z * perUnit);
  cast.reachBack = glm::min(reach, 0.0f);
  cast.reachAhead = glm::max(reach, 0.0f);
  cast.reachSize = std::abs(reach.x) + std::abs(reach.y) + std::max(radius, 0.0f);
  return cast;
}

int PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                             float distance, uint32_t layerMask, std::span<RaycastHit> hits,
                             QueryTriggerInteraction triggers) {
  return SphereCast(origin, PrepareSphereCast(radius, direction, distance, layerMask, triggers),
                    hits);
}

int PhysicsWorld::SphereCast(const glm::vec3& origin, const PreparedSphereCast& cast,
                             std::span<RaycastHit> hits) {
  if (hits.empty() || !cast.valid || !MayMeet(origin, cast)) return 0;
  return SweepSphere(origin, cast.radius, cast.direction, cast.distance, cast.layerMask, hits,
                     cast.triggers);
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                std::span<Collider*> out, QueryTriggerInteraction triggers) {
  if (out.empty()) return 0;
  SyncIfStale();
  radius = std::max(radius, 0.0f);
  const glm::vec2 planar(center.x, center.z);
  const b2AABB box = Bounds(planar, planar, radius);
  if (!MayFind(box, layerMask, triggers)) return 0;
  int count = 0;
  Query(PlacedTree(), box, [&](Collider& collider) {
    const Footprint& footprint = collider.footprint_;
    if (!Accepts(collider, layerMask, triggers) ||
        !footprint.OverlapsHeights(center.y - radius, center.y + radius)) {
      return true;
    }
    const glm::vec2 offset = footprint.ClosestPoint(planar) - planar;
    if (glm::dot(offset, offset) > radius * radius) return true;
    out[static_cast<size_t>(count++)] = &collider;
    return static_cast<size_t>(count) < out.size();
  });
  return count;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float distance,
                           uint32_t layerMask, RaycastHit& hit, QueryTriggerInteraction triggers) {
  const float length = glm::length(direction);
  if (length < 1e-9f || !(distance >= 0.0f)) return false;
  SyncIfStale();
  const glm::vec3 unit = direction / length;
  distance = Clamped(distance);
  const glm::vec2 start(origin.x, origin.z);
  const glm::vec2 along(unit.x, unit.z);  // per unit of travel in 3D
  const b2AABB box = Bounds(start, start + along * distance, 0.0f);
  if (!MayFind(box, layerMask, triggers)) return false;
  RaycastHit nearest;
  bool found = false;
  Query(PlacedTree(), box, [&](Collider& collider) {
    const Footprint& footprint = collider.footprint_;
    if (!Accepts(collider, layerMask, triggers)) return true;
    // The stretch of the ray within the collider's heights.
    float enter = 0.0f;
    float leave = distance;
    if (std::abs(unit.y) < 1e-9f) {
      if (origin.y < footprint.yMin || origin.y > footprint.yMax) return true;
    } else {
      float a = (footprint.yMin - origin.y) / unit.y;
      float b = (footprint.yMax - origin.y) / unit.y;
      if (a > b) std::swap(a, b);
      enter = std::max(enter, a);
      leave = std::min(leave, b);
      if (enter > leave) return true;
    }
    const bool startsInside =
        origin.y >= footprint.yMin && origin.y <= footprint.yMax && footprint.Contains(start);
    if (startsInside) return true;
    float travel;
    glm::vec3 normal;
    if (enter > 0.0f && footprint.Contains(start + along * enter)) {
      travel = enter;  // through the top or the bottom
      normal = {0.0f, unit.y < 0.0f ? 1.0f : -1.0f, 0.0f};
    } else {
      glm::vec2 side;
      const std::optional<float> entry = footprint.EnterLine(start, along, enter, leave, side);
      if (!entry) return true;
      travel = *entry;
      normal = {side.x, 0.0f, side.y};
    }
    if (found && travel >= nearest.distance) return true;
    found = true;
    nearest = {&collider, &collider.gameObject(), origin + unit * travel, normal, travel};
    return true;
  });
  if (found) hit = nearest;
  return found;
}

}  // namespace engine
