#pragma once
// Turns its object about the vertical axis to face `target` every frame (a drone's turret
// looking up the field).

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"

namespace game {

class DroneRotator : public engine::Component {
 public:
  struct Fields {
    engine::Ref<engine::GameObject> target;
    template <class V>
    void VisitFields(V& visit) {
      visit("target", target);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

 protected:
  void Update() override;

 private:
  Fields _fields;
};

}  // namespace game
