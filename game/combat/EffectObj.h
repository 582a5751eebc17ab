#pragma once
// A colourable particle effect, used for bullet impacts and for the deaths of blocks and bosses:
// `_main` is the burst that Play starts; every burst of `_effects` takes the colour of SetColor.

#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/WorldLocal.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/render/ParticleBurst.h"

namespace game {

class EffectObj : public engine::Component {
 public:
  struct Fields {
    engine::Ref<engine::ParticleBurst> _main;
    std::vector<engine::Ref<engine::ParticleBurst>> _effects;
    template <class V>
    void VisitFields(V& visit) {
      visit("_main", _main);
      visit("_effects", _effects);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  void SetColor(const engine::Color& color);
  void Play();

  // Raised at every play with where the burst is, for effects that answer bursts (the camera's
  // shake near the tank).
  static inline engine::WorldEvent<const glm::vec3&> OnBurst;

 private:
  Fields _fields;
};

}  // namespace game
