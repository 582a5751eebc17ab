#pragma once
// The base of colliders: a shape the physics world knows, owned by a game object and on its
// layer. Every collider is an upright prism: its shape on the ground plane (world x and z) stands
// over a range of heights (world y), the collider's centre height plus and minus its half height
// (a box: half its size in y; a sphere: its radius), so that something high above the ground is
// not hit by what moves along it. Of the object's rotation only the turn about the vertical axis
// counts; sizes scale with the object's scale.
//
// The collider belongs to the nearest Rigidbody on its object or a parent and moves with it;
// without one it is static and follows its transform. It takes part while it is enabled and its
// object is active.

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/content/FieldsFwd.h"
#include "engine/physics/ColliderGrid.h"
#include "engine/physics/Footprint.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody;

class Collider : public Component {
 public:
  struct ColliderFields {
    glm::vec3 center{0.0f};  // in the object's local space
    bool isTrigger = false;  // reports overlaps (OnTriggerEnter) and stops nothing
    template <class V>
    void VisitFields(V& visit) {
      visit("center", center);
      visit("isTrigger", isTrigger);
    }
  };

  const glm::vec3& center() const { return _collider.center; }
  void SetCenter(const glm::vec3& center);
  bool isTrigger() const { return _collider.isTrigger; }
  void SetIsTrigger(bool isTrigger);

  // The body it moves with, or nullptr while it is static (or not taking part).
  Rigidbody* attachedRigidbody() const { return attached_; }

 protected:
  // The shape in the object's local space, before scaling.
  struct LocalShape {
    bool circle = false;
    glm::vec3 halfSize{0.0f};  // a circle has its radius in x and z, and as its half height
  };

  virtual LocalShape Shape() const = 0;
  void ReadColliderFields(FieldReader& reader);
  // The physics world places the collider anew at its next synchronisation: moved where only
  // its place changed, rebuilt only where its shape did.
  void ShapeChanged();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  ColliderFields _collider;

  // [SECTION] Kept by the physics world
  bool registered_ = false;  // enabled on an active object
  bool needsBuild_ = false;
  bool needsSync_ = false;    // edited since its last synchronisation (ShapeChanged)
  uint64_t syncedStamp_ = 0;  // the chain stamp of its transform at its last synchronisation
  Rigidbody* attached_ = nullptr;
  b2Fixture* fixture_ = nullptr;
  b2Body* staticBody_ = nullptr;  // its own body while it has no Rigidbody
  PlanarShape builtShape_;        // as given to Box2D, in its body's frame
  bool lagging_ = false;          // static, and its Box2D body not yet moved to its footprint
  Footprint footprint_;           // in the world, as queries see it
  ColliderGrid::Filing filing_;   // where the world's grid holds its bounds
  // Its transform's turn on the ground plane and world scale, as of the chain stamp
  // `poseStamp_`: a collider whose centre moves on a transform that stays (a wall) takes them
  // only once.
  uint64_t poseStamp_ = UINT64_MAX;
  float poseAngle_ = 0.0f;
  glm::vec3 poseScale_{1.0f};
};

}  // namespace engine
