#pragma once
// Hides a debug-only object when it starts: `target`, or its own object when none is set. With
// the development tools on (--debug) the object stays, so the tools placed in scenes show only
// then.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"

namespace game {

class DebugElement : public engine::Component {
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
  void Start() override;

 private:
  Fields _fields;
};

}  // namespace game
