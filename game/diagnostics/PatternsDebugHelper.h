#pragma once
// Tries a mini-boss's gun patterns: with the development tools on, the I key sets `boss` (a
// mini-boss of the scene, or its first one) up again with 1000 hit points, the first colour and 5
// units of offset.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "game/bosses/MiniBoss.h"

namespace game {

class PatternsDebugHelper : public engine::Component {
 public:
  static constexpr double TEST_HP = 1000.0;
  static constexpr float TEST_OFFSET = 5.0f;

  struct Fields {
    engine::Ref<MiniBoss> boss;
    template <class V>
    void VisitFields(V& visit) {
      visit("boss", boss);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

 protected:
  void Update() override;

 private:
  Fields _fields;
};

}  // namespace game
