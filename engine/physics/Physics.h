#pragma once
// Queries of the current world's colliders. They write into buffers the caller owns and never
// allocate.
//
// What the queries see: colliders (enabled, on active objects, on the layers of `layerMask`)
// where their objects stood when the physics world last synchronised with the transforms. It does
// so before every physics step and before the first query of each fixed step and of each frame's
// updates; colliders added, enabled or changed since are seen at once. Call SyncTransforms after
// moving colliders to query them in the same pass.
//
// Heights: every collider is an upright prism (see Collider.h). A sphere query stands for an
// upright cylinder: it reaches `radius` above and below its centre, and moves on the ground plane.
//
// Trigger colliders are hit unless the query says QueryTriggerInteraction::Ignore.
//
// The pointers in the results are valid until the end of the frame.

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <span>

#include "engine/physics/Ray.h"

namespace engine {

class Collider;
struct Collision;
class Component;
class GameObject;

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;  // the collider's object
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // of the collider's surface, towards the query
  float distance = 0.0f;   // travelled along the query's direction
};

enum class QueryTriggerInteraction { Collide, Ignore };

// Many sphere casts made in one pass, as arrays the caller owns (one entry per cast in each input
// array): cast i is SphereCast(origins[i], radii[i], directions[i], distances[i], layerMasks[i],
// its hits, triggers), and writes exactly the hits that call would, in the same order, into
// hits[i * hitsPerCast, (i + 1) * hitsPerCast), and their number into counts[i].
struct SphereCastBatch {
  std::span<const glm::vec3> origins;
  std::span<const float> radii;
  std::span<const glm::vec3> directions;
  std::span<const float> distances;
  std::span<const uint32_t> layerMasks;
  QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide;
  std::span<RaycastHit> hits;
  size_t hitsPerCast = 0;
  std::span<int> counts;
};

// What the queries saw when a batch ran, to tell later whether its answers still hold.
struct QueryStamp {
  uint64_t view = 0;    // the physics world's count of changes to what queries see
  size_t removals = 0;  // colliders taken out since that change
};

class Physics {
 public:
  static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;
  // Longer queries are cut to this length.
  static constexpr float MAX_DISTANCE = 1.0e6f;

  // Sweeps a sphere from `origin` along `direction` (any length; its ground-plane part is the
  // motion) for `distance`, and writes the colliders it touches into `hits`, nearest first; one
  // hit per collider, the nearest hits.size() of them. Returns how many it wrote. Most casts of a
  // busy field meet nothing, and are told so by the collider grid before their path is worked out.
  // A collider the sphere already overlaps at `origin` gives distance 0, the point (0, 0, 0) and
  // the normal opposite to the direction, as the usual engines report such a hit.
  static int SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                        float distance, uint32_t layerMask, std::span<RaycastHit> hits,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

  // Makes every cast of `batch` at once (see SphereCastBatch): the world is found, brought up to
  // date and its deep colliders asked once for all of them.
  static QueryStamp SphereCasts(const SphereCastBatch& batch);
  // Whether a cast of the batch stamped `stamp`, which wrote `count` hits into `hits` (its whole
  // room), would write the same now, as a SphereCast made now would. A batch made at the start
  // of a pass serves the whole pass this way: casts that meet nothing, or whose hits were not
  // taken out since, still hold after other colliders left; a synchronisation (something added,
  // changed or moved) ends them all. Synchronises first where a SphereCast would. A new layer set
  // on an object is not followed (the game sets layers as it makes objects).
  static bool StillFinds(const QueryStamp& stamp, std::span<const RaycastHit> hits, int count);

  // Writes the colliders within `radius` of `center` (ground-plane distance, heights overlapping
  // center.y +- radius) into `out`, as many as fit. Returns how many it wrote.
  static int OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                           std::span<Collider*> out,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

  // The nearest collider that the ray from `origin` along `direction` (any length) enters within
  // `distance`, in full 3D: through the side of a prism or through its top or bottom. A
  // collider the ray starts inside is not hit.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float distance,
                      uint32_t layerMask, RaycastHit& hit,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  static bool Raycast(const Ray& ray, float distance, uint32_t layerMask, RaycastHit& hit,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) {
    return Raycast(ray.origin, ray.direction, distance, layerMask, hit, triggers);
  }

  // Brings every collider and body of the current world to its transform now.
  static void SyncTransforms();

 private:
  friend class PhysicsWorld;

  // The contact hooks, to every active and enabled component of `object`.
  static void SendCollisionEnter(GameObject& object, const Collision& collision);
  static void SendTriggerEnter(GameObject& object, Collider& other);
};

}  // namespace engine
