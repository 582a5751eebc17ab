#pragma once
// A sphere collider, seen by the physics world as an upright cylinder: a circle of `radius` on
// the ground plane, reaching `radius` above and below its centre.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  struct Fields {
    float radius = 0.5f;  // a negative radius counts by its magnitude
    template <class V>
    void VisitFields(V& visit) {
      visit("radius", radius);
    }
  };

  float radius() const { return _fields.radius; }
  void SetRadius(float radius);

  void LoadFields(FieldReader& reader) override;

 protected:
  LocalShape Shape() const override;

 private:
  Fields _fields;
};

}  // namespace engine
