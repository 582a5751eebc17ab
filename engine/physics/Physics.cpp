/*
 * Forwards the static queries to the physics of whichever world is current at the call, and hands
 * contact events to an object's components. PhysicsWorld sends those events after its step, first
 * to the collider's own object and then to its body's object if that is another one.
 */
#include "engine/physics/Physics.h"

#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

int Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                        float distance, uint32_t layerMask, std::span<RaycastHit> hits,
                        QueryTriggerInteraction triggers) {
  return World::Current().physics().SphereCast(origin, radius, direction, distance, layerMask, hits,
                                               triggers);
}

int Physics::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                           std::span<Collider*> out, QueryTriggerInteraction triggers) {
  return World::Current().physics().OverlapSphere(center, radius, layerMask, out, triggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float distance,
                      uint32_t layerMask, RaycastHit& hit, QueryTriggerInteraction triggers) {
  return World::Current().physics().Raycast(origin, direction, distance, layerMask, hit, triggers);
}

// Runs on each call without asking whether anything is stale; unchanged colliders are skipped
// inside.
void Physics::SyncTransforms() {
  World::Current().physics().SyncTransforms();
}

void Physics::SendCollisionEnter(GameObject& object, const Collision& collision) {
  // Hooks may add components: walk by index.
  const auto& components = object.components();
  // The size is read anew each round, so a component added by a hook is reached too.
  for (size_t i = 0; i < components.size(); ++i) {
    Component& component = *components[i];
    if (component.isActiveAndEnabled()) component.OnCollisionEnter(collision);
  }
}

void Physics::SendTriggerEnter(GameObject& object, Collider& other) {
  const auto& components = object.components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component& component = *components[i];
    // Asked just before each call, because an earlier hook may have disabled this component.
    if (component.isActiveAndEnabled()) component.OnTriggerEnter(other);
  }
}

}  // namespace engine
