#pragma once
// Owns the one bullet impact effect of the game: each impact moves it to the new place, tints it
// with the colour of what was hit and plays it again.

#include <glm/vec3.hpp>

#include "engine/Color.h"
#include "engine/Ref.h"
#include "game/combat/EffectObj.h"
#include "game/frame/Singleton.h"

namespace game {

class EffectManager : public Singleton<EffectManager> {
 public:
  struct Fields {
    engine::Ref<EffectObj> _bulletCollisionEffect;
    template <class V>
    void VisitFields(V& visit) {
      visit("_bulletCollisionEffect", _bulletCollisionEffect);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // Does nothing when the scene has no impact effect.
  static void PlayCollisionBullet(const glm::vec3& worldPosition, const engine::Color& color);

 private:
  Fields _fields;
};

}  // namespace game
