#pragma once
// The physics of one world, on Box2D: Box2D's x is world x, its y is world z, and heights are
// handled here (see Collider.h). The world owns one and steps it after every FixedUpdate.
//
// Each physics step:
//   1. synchronise: bodies and static colliders take their transforms and centres (where those
//      changed); colliders added, whose shape changed or moved to another body are rebuilt. The
//      queries see a moved static collider at once; Box2D, which only makes its contacts with
//      bodies, gets it moved when a body comes near it (or a query asks Box2D's tree), since
//      moving a long wall in Box2D's tree every step costs more than the rest of the step
//   2. Box2D steps; contact begins are collected, none is acted on
//   3. moving bodies write their positions back to their transforms
//   4. contacts whose heights came to overlap during the step begin too
//   5. the contact begins are delivered in the order they were found: OnCollisionEnter (solid
//      pairs) or OnTriggerEnter (a trigger in the pair) to every active and enabled component
//      of both colliders' objects, and of their bodies' objects where a collider sits on a child.
//      A contact whose colliders no longer take part by then is dropped.

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <span>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderGrid.h"
#include "engine/physics/Footprint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class Collider;
class Transform;

// A sphere cast made again every step along one path (a shell's flight): its arguments but the
// origin, with what a cast works out of them, made once by PhysicsWorld::PrepareSphereCast.
struct PreparedSphereCast {
  float radius = 0.0f;
  glm::vec3 direction{0.0f};
  float distance = 0.0f;
  uint32_t layerMask = 0;
  QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide;
  bool valid = false;  // false: the arguments tell no path (the cast meets nothing)
  // How far the path reaches back and ahead along world x and z from the origin (one side of
  // each is 0), and |reach.x| + |reach.z| + the radius.
  glm::vec2 reachBack{0.0f};
  glm::vec2 reachAhead{0.0f};
  float reachSize = 0.0f;
};

class PhysicsWorld final : public FixedStepSystem, private b2ContactListener {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void FixedStep(float deltaTime) override;

  // [SECTION] Membership, called by the components as they are enabled and disabled
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void MarkForBuild(Collider& collider);
  // Its centre or size was set: placed anew, and rebuilt only if its shape is not as built.
  void MarkForSync(Collider& collider);
  // Its object's layer was set anew: queries pass over colliders by layer.
  void LayerChanged(const Collider& collider);
  void AddRigidbody(Rigidbody& body);
  void RemoveRigidbody(Rigidbody& body);

  // [SECTION] Queries (see Physics.h)
  int SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float distance,
                 uint32_t layerMask, std::span<RaycastHit> hits, QueryTriggerInteraction triggers);
  static PreparedSphereCast PrepareSphereCast(float radius, const glm::vec3& direction,
                                              float distance, uint32_t layerMask,
                                              QueryTriggerInteraction triggers);
  // SphereCast with the arguments `cast` was prepared from.
  int SphereCast(const glm::vec3& origin, const PreparedSphereCast& cast,
                 std::span<RaycastHit> hits);
  // False when the grid shows no collider the cast from `origin` takes near its path (then
  // SphereCast finds nothing), which is so for most casts of a busy field; synchronised first if
  // anything moved since. Every shell asks every step: kept inline.
  bool MayMeet(const glm::vec3& origin, const PreparedSphereCast& cast) {
    SyncIfStale();
    const float r = std::max(cast.radius, 0.0f);
    ColliderGrid::Box cover;
    if (!CoverOf(origin, r, cast.reachBack, cast.reachAhead, cast.reachSize, cover)) return true;
    const float low = origin.y - r;
    const float high = origin.y + r;
    return grid_.AnyOverlapping(cover, cast.layerMask, [&](const Collider& collider) {
      return Considers(collider, low, high, cast.layerMask, cast.triggers);
    });
  }
  int OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                    std::span<Collider*> out, QueryTriggerInteraction triggers);
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float distance,
               uint32_t layerMask, RaycastHit& hit, QueryTriggerInteraction triggers);
  void SyncTransforms();
  // Where queries see `collider` now: synchronised first if it moved or changed since.
  const Footprint& CurrentFootprint(Collider& collider);

 private:
  friend class SphereCastThroughTree;  // the tests' measure of the grid's answers

  // A Box2D contact between touching fixtures, and whether it has begun for us (its heights
  // overlap too).
  struct Touch {
    b2Contact* contact;
    bool entered;
  };
  struct ContactEvent {
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger;
    glm::vec3 point;
    glm::vec3 velocityA;
    glm::vec3 velocityB;
  };
  // Identifies a pass of updates: queries synchronise once per pass.
  struct SyncKey {
    uint64_t frame = UINT64_MAX;
    double fixedTime = 0.0;
    bool inFixedStep = false;
    bool operator==(const SyncKey&) const = default;
  };

  static Rigidbody::Pose PoseOf(const Transform& transform);
  // Queries ask this first, many times a step: the check is inline, the work is not.
  void SyncIfStale() {
    const Clock& clock = world_.clock();
    if (changed_ ||
        !(syncedKey_ == SyncKey{clock.frameCount, clock.fixedTime, clock.inFixedStep})) {
      SyncTransforms();
    }
  }
  void SyncBody(Rigidbody& body);
  void SyncCollider(Collider& collider);
  // Moves the Box2D bodies of lagging static colliders to their footprints: all of them, or
  // those a body may meet within the coming step of `deltaTime`.
  void PlaceLagging();
  void PlaceLaggingNearBodies(float deltaTime);
  void Place(Collider& collider);
  // Box2D's world with every collider where it stands, for the queries that ask its tree.
  const b2World& PlacedTree() {
    if (!lagging_.empty()) PlaceLagging();
    return box2d_;
  }
  // Where the collider stands in the world now, of its local shape `local`.
  static Footprint WorldFootprint(Collider& collider, const Collider::LocalShape& local);
  // Where queries see the collider from now on.
  void SetFootprint(Collider& collider, const Footprint& footprint);
  // False when no collider a query would accept can be within `box`, so Box2D need not be asked.
  bool MayFind(const b2AABB& box, uint32_t layerMask, QueryTriggerInteraction triggers) const;
  // A sphere cast's path on the ground plane, worked out once from its arguments.
  struct SpherePath {
    glm::vec3 unit;      // the direction at unit length; 0 when it has none
    float planarLength;  // of unit's ground-plane part
    glm::vec2 along;     // unit direction on the plane; 0 when the sphere does not move on it
    float reach;         // how far it moves on the plane
    glm::vec2 start;
    float y;
    float radius;
    float low;  // the heights it reaches
    float high;
    b2AABB box;  // the ground it sweeps over
  };
  static SpherePath PathOf(const glm::vec3& origin, float radius, const glm::vec3& direction,
                           float distance);
  static bool Accepts(const Collider& collider, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    if (triggers == QueryTriggerInteraction::Ignore && collider.isTrigger()) return false;
    const int layer = collider.gameObject().layer();
    return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u) != 0;
  }
  // Whether a sphere cast reaching the heights [low, high] takes `collider` into account. Most
  // colliders met are refused here at once (the ground, other layers).
  static bool Considers(const Collider& collider, float low, float high, uint32_t layerMask,
                        QueryTriggerInteraction triggers) {
    return Accepts(collider, layerMask, triggers) &&
           collider.footprint_.OverlapsHeights(low, high);
  }
  // Ground a sphere cast sweeps over, found in a few operations: PathOf's box widened by a
  // hundred thousandth of the magnitudes involved, far more than the roundings that set the two
  // apart. Along each axis the sphere (of radius r >= 0) moves only to the side its path reaches
  // to (`reachBack`, `reachAhead` and `reachSize` of PreparedSphereCast). False when the
  // magnitudes are not finite (then the box tells nothing).
  static bool CoverOf(const glm::vec3& origin, float r, glm::vec2 reachBack, glm::vec2 reachAhead,
                      float reachSize, ColliderGrid::Box& cover) {
    const float size = std::abs(origin.x) + std::abs(origin.z) + reachSize;
    if (!(size < std::numeric_limits<float>::infinity())) return false;
    const float margin = r + size * 1e-5f;
    const glm::vec2 planar(origin.x, origin.z);
    cover.min = planar - margin + reachBack;
    cover.max = planar + margin + reachAhead;
    return true;
  }
  // The sphere cast once synchronised, out of SphereCast's way (few casts get here): SphereCast's
  // hits, from the grid's colliders where it can tell them, else from Box2D's tree
  // (SweepSphereInTree).
  [[gnu::noinline]] int SweepSphere(const glm::vec3& origin, float radius,
                                    const glm::vec3& direction, float distance, uint32_t layerMask,
                                    std::span<RaycastHit> hits, QueryTriggerInteraction triggers);
  int SweepSphereInTree(const SpherePath& path, uint32_t layerMask, std::span<RaycastHit> hits,
                        QueryTriggerInteraction triggers);
  // Adds the hit of the sphere along `path` on `collider`, if any, among the `count` sorted in
  // `hits`; `tied` when it lies at the distance of one already there.
  static void ConsiderForSweep(Collider& collider, const SpherePath& path,
                               std::span<RaycastHit> hits, int& count, bool& tied);
  Rigidbody* HomeOf(const Collider& collider) const;
  void Build(Collider& collider, Rigidbody* home, const Footprint& footprint);
  void DestroyFixture(Collider& collider);
  void StartMove(Rigidbody& body, float deltaTime);
  void WriteBack(Rigidbody& body, float deltaTime);

  bool HeightsOverlap(b2Contact& contact) const;
  void Record(b2Contact& contact);
  void Deliver();
  void SendTrigger(Collider& self, Collider& other);
  void SendCollision(Collider& self, Collider& other, const glm::vec3& point,
                     const glm::vec3& relativeVelocity);

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

  World& world_;
  b2World box2d_;
  std::vector<Collider*> colliders_;  // taking part, in the order they joined
  ColliderGrid grid_;                 // their footprints' bounds, as of their last synchronisation
  std::vector<Collider*> lagging_;    // those whose `lagging_` is set
  std::vector<ColliderGrid::Box> bodyReach_;  // where bodies may meet them in the coming step
  std::vector<Rigidbody*> bodies_;
  std::vector<Touch> touches_;
  std::vector<ContactEvent> events_;  // found in the current step, delivered after it
  SyncKey syncedKey_;
  bool changed_ = false;  // a collider or body joined or changed since the last synchronisation
  bool bodiesChanged_ = false;  // a body joined or left: every collider may have a new home
};

}  // namespace engine
