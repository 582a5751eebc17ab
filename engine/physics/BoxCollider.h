#pragma once
// A box collider: `size` in the object's local space, centred on `center`; size.y is its height.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  struct Fields {
    glm::vec3 size{1.0f};  // negative sizes count by their magnitude
    template <class V>
    void VisitFields(V& visit) {
      visit("size", size);
    }
  };

  const glm::vec3& size() const { return _fields.size; }
  void SetSize(const glm::vec3& size);

  void LoadFields(FieldReader& reader) override;

 protected:
  LocalShape Shape() const override;

 private:
  Fields _fields;
};

}  // namespace engine
