#pragma once
// A moving body for the colliders on its object and its children. Bodies do not turn, feel no
// gravity, and move on the ground plane; height follows the transform (and the vertical part
// of the velocity) without collisions.
//
// A dynamic body (the default) is moved by its velocity and pushed by what it hits; a kinematic
// one is moved by its velocity or its transform and pushes without being pushed. Contacts are
// reported only where at least one side is dynamic. Setting the object's transform moves the
// body there at the next physics step (a teleport); MovePosition travels there during the step.
// Box2D lets a body travel at most 2 units a step (100 units a second).

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/Component.h"
#include "engine/content/FieldsFwd.h"

class b2Body;

namespace engine {

class Rigidbody : public Component {
 public:
  struct Fields {
    bool isKinematic = false;
    template <class V>
    void VisitFields(V& visit) {
      visit("isKinematic", isKinematic);
    }
  };

  bool isKinematic() const { return _fields.isKinematic; }
  void SetIsKinematic(bool isKinematic);

  // World units per second. The velocity returns to zero whenever the body leaves the physics
  // world (its object deactivated), as a pooled object expects when it is taken again.
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& velocity);

  // Travels to `position` during the next physics step, meeting what lies on the way (a move of
  // more than Box2D's largest step, 2 units, is a teleport instead), and keeps the velocity it
  // had. A body not in the physics world is put there at once.
  void MovePosition(const glm::vec3& position);

  void LoadFields(FieldReader& reader) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  // A body's place on the ground plane: Box2D's position (world x, z) and angle.
  struct Pose {
    glm::vec2 position{0.0f};
    float angle = 0.0f;
    bool operator==(const Pose&) const = default;
  };

  Fields _fields;

  // [SECTION] Kept by the physics world
  bool registered_ = false;   // enabled on an active object
  b2Body* body_ = nullptr;    // made at the first synchronisation after registering
  Pose syncedPose_;           // where body and transform last agreed
  // The transform's chain stamp then: while it stays, the transform has not moved off that pose.
  uint64_t syncedStamp_ = UINT64_MAX;
  glm::vec3 velocity_{0.0f};  // kept here while there is no body; y always lives here
  std::optional<glm::vec3> pendingMove_;
};

}  // namespace engine
