#pragma once
// A guide point of a rocket's curved path, high above the ground between the muzzle and the
// marker. Pooled; the shooter places it, the rocket hands it back when it explodes.

#include "engine/Component.h"
#include "engine/content/FieldsFwd.h"
#include "game/combat/IPoolObj.h"

namespace game {

class RocketHelpPoint : public engine::Component, public IPoolObj {
 public:
  struct Fields {
    PoolTag _tag = PoolTag::HelpPoint;  // HelpPoint, or MiniHelpPoint for the small rockets
    template <class V>
    void VisitFields(V& visit) {
      visit("_tag", _tag);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  PoolTag Tag() const override { return _fields._tag; }
  engine::GameObject& PoolGameObject() override { return gameObject(); }
  void OnTakeFromPool() override {}
  void OnReturnedToPool() override {}

 private:
  Fields _fields;
};

}  // namespace game
