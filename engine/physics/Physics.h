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
