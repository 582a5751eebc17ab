#pragma once
// The ground marker that shows where a rocket will land. The shooter places it and calls Init;
// from then on it holds its x each frame, so that nothing carrying it sideways moves the
// warning away from the blast. Pooled; the rocket hands it back when it explodes.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/WorldLocal.h"
#include "engine/content/FieldsFwd.h"
#include "game/combat/IPoolObj.h"

namespace game {

class RocketTarget : public engine::Component, public IPoolObj {
 public:
  struct Fields {
    PoolTag _tag = PoolTag::RocketTarget;  // RocketTarget, or MiniRocketTarget
    template <class V>
    void VisitFields(V& visit) {
      visit("_tag", _tag);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // Remembers the x the shooter put the marker at.
  void Init();
  float X() const { return _x; }

  PoolTag Tag() const override { return _fields._tag; }
  engine::GameObject& PoolGameObject() override { return gameObject(); }
  void OnTakeFromPool() override {}
  void OnReturnedToPool() override {}

  // A marker was placed; whoever must keep out of blasts (the autopilot) follows them here.
  static inline engine::WorldEvent<RocketTarget&> OnPlacedE;

 protected:
  void Update() override;

 private:
  Fields _fields;
  float _x = 0.0f;
};

}  // namespace game
