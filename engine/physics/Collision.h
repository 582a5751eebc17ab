#pragma once
// What a component learns in OnCollisionEnter: the other side of a contact that began between
// two solid colliders. Pointers are valid until the end of the frame.

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other collider's object
  Rigidbody* rigidbody = nullptr;    // the other collider's body; nullptr when it is static
  glm::vec3 point{0.0f};             // where they touch, world space
  // The other side's velocity minus this side's, as the contact began.
  glm::vec3 relativeVelocity{0.0f};
};

}  // namespace engine
