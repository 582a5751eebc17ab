#pragma once
// What the explosion and ricochet perks share: they hang a handler on every passing shell at its
// shot, from creation to destruction, while held. Enemy shells and the side cannons' shells never
// pass; the main gun's, the side shots' and the drones' do.

#include "engine/Event.h"
#include "game/abilities/Ability.h"

namespace game {

class Bullet;

class BulletModifier : public Ability {
 protected:
  void Awake() override;
  void OnDestroy() override;
  // A shell that passed the filter, just fired.
  virtual void Modify(Bullet& bullet) = 0;

  // The handler of type H on the shell's object, made at the shell's first modified shot and
  // reused by its later flights.
  template <class H>
  static H& HandlerOn(Bullet& bullet);

 private:
  void OnShot(Bullet& bullet);

  engine::Subscription _onShot;
};

}  // namespace game

#include "game/combat/Bullet.h"

namespace game {
template <class H>
H& BulletModifier::HandlerOn(Bullet& bullet) {
  H* handler = bullet.gameObject().GetComponent<H>();
  if (!handler) handler = bullet.gameObject().AddComponent<H>();
  return *handler;
}
}  // namespace game
