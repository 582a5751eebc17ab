#pragma once
// One pooled piece of ground decoration (a fence, a rock, a tuft of grass). Its looks are
// alternative child objects, all asleep in the pool; each time the piece is handed out one of
// them wakes, drawn from the decoration spawner's own random source. It has no collider: it only
// dresses the ground beside the lanes and never touches play.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "game/combat/IPoolObj.h"

namespace game {

class Decoration : public engine::Component, public IPoolObj {
 public:
  struct Fields {
    PoolTag _tag = PoolTag::Grass;                           // Fence, Rocke or Grass
    std::vector<engine::Ref<engine::GameObject>> _variants;  // the looks, children of the piece
    // How far its widest look reaches on the ground from its centre, in world units, whichever
    // way it is turned: the spawner keeps it that far out of the lanes.
    float _radius = 0.0f;
    template <class V>
    void VisitFields(V& visit) {
      visit("_tag", _tag);
      visit("_variants", _variants);
      visit("_radius", _radius);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  float Radius() const { return _fields._radius; }
  // Where across the strips beside the lanes it was dealt, 0 to 1 (see GeneratorDecoration).
  float Across() const { return _across; }
  void SetAcross(float across) { _across = across; }
  // Shown or hidden as a whole; a hidden piece still counts as live until it leaves the field.
  void SetVisible(bool visible) { gameObject().SetActive(visible); }

  PoolTag Tag() const override { return _fields._tag; }
  engine::GameObject& PoolGameObject() override { return gameObject(); }
  // Wakes one look, drawn uniformly.
  void OnTakeFromPool() override;
  // Puts every look that is awake to sleep.
  void OnReturnedToPool() override;

 protected:
  // The looks sleep until the piece is handed out, however the content left them.
  void Awake() override { OnReturnedToPool(); }

 private:
  Fields _fields;
  float _across = 0.0f;
};

}  // namespace game
