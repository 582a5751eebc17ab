/*
 * Edits to a collider are stored at once, but the physics world is only told to catch up later: a
 * moved centre marks it for synchronisation, a changed trigger flag for a rebuild. Enabling and
 * disabling add and remove it there.
 */
#include "engine/physics/Collider.h"

#include "engine/World.h"
#include "engine/content/Fields.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider::SetCenter(const glm::vec3& center) {
  if (_collider.center == center) return;
  _collider.center = center;
  ShapeChanged();
}

void Collider::SetIsTrigger(bool isTrigger) {
  if (_collider.isTrigger == isTrigger) return;
  _collider.isTrigger = isTrigger;
  // A sensor and a solid fixture are different fixtures to Box2D.
  if (registered_) world().physics().MarkForBuild(*this);
}

void Collider::ShapeChanged() {
  // While unregistered, the edit stays in the fields alone.
  if (registered_) world().physics().MarkForSync(*this);
}

void Collider::OnEnable() {
  world().physics().AddCollider(*this);
}

void Collider::OnDisable() {
  world().physics().RemoveCollider(*this);
}

void Collider::ReadColliderFields(FieldReader& reader) { reader.Read(_collider); }

}  // namespace engine
