#pragma once
// Scrolls the ground's texture with the distance the player's tank has driven in this run: the
// ground is a plane that travels with the tank, and its pattern slides back by as much as the
// tank goes forward, so that the grass holds still under the blocks and the drive shows. Acts
// after the frame's movement, only in play with the pause flag clear.

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/PlayerControl.h"

namespace game {

class MaterialMover : public engine::Component {
 public:
  struct Fields {
    engine::Ref<PlayerControl> _player;
    engine::Ref<engine::MeshRenderer> _moveMaterial;  // the ground; scrolled in its own material
    glm::vec2 _offsetMatrial{0.0f};                   // the texture offset at distance 0
    float _multiplierMaterial = 1.0f;                 // texture units per world unit driven
    template <class V>
    void VisitFields(V& visit) {
      visit("_player", _player);
      visit("_moveMaterial", _moveMaterial);
      visit("_offsetMatrial", _offsetMatrial);
      visit("_multiplierMaterial", _multiplierMaterial);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

 protected:
  // The ground takes its own copy of its material here, before play, so that scrolling it moves
  // no other renderer and allocates nothing in play.
  void Start() override;
  void LateUpdate() override;

 private:
  Fields _fields;
};

}  // namespace game
