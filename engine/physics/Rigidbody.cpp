/*
 * Keeps a body's type and velocity and passes them to its Box2D body while one exists; enabling
 * and disabling join and leave the PhysicsWorld.
 */
#include "engine/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include "engine/World.h"
#include "engine/content/Fields.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::SetIsKinematic(bool isKinematic) {
  _fields.isKinematic = isKinematic;
  if (body_) body_->SetType(isKinematic ? b2_kinematicBody : b2_dynamicBody);
}

glm::vec3 Rigidbody::velocity() const {
  if (!body_) return velocity_;
  const b2Vec2 planar = body_->GetLinearVelocity();
  // Collisions change the planar part inside Box2D, so velocity_ may be stale in x and z here.
  return {planar.x, velocity_.y, planar.y};
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.z));
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  if (registered_) {
    pendingMove_ = position;
  } else {
    transform().SetPosition(position);
  }
}

void Rigidbody::LoadFields(FieldReader& reader) {
  reader.Read(_fields);
  // Reading wrote only the field; the setter passes it to an existing body.
  SetIsKinematic(_fields.isKinematic);
}

void Rigidbody::OnEnable() {
  world().physics().AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
  world().physics().RemoveRigidbody(*this);
}

}  // namespace engine
