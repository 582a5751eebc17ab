#pragma once
// What the explosion and ricochet perks share: while held, they arm a handler of every passing
// shell at its shot and put it on the shell's list for that flight. Enemy shells and the side
// cannons' shells never pass; the main gun's, the side shots' and the drones' do. The templates of
// those shells carry both handlers, which do nothing until a perk arms and lists them, so that a
// shot adds no component.

#include "engine/Event.h"
#include "game/combat/Ability.h"

namespace game {

class Bullet;

class BulletModifier : public Ability {
 protected:
  void Awake() override;
  void OnDestroy() override;
  // A shell that passed the filter, just fired.
  virtual void Modify(Bullet& bullet) = 0;

  // The handler of type H on the shell's object: its template's, or else one made at the shell's
  // first modified shot and reused by its later flights. The shell's object remembers it, so
  // that a volley's shots cost no type test over the shell's components.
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
  H* handler = bullet.gameObject().CachedComponent<H>();
  if (!handler) handler = bullet.gameObject().AddComponent<H>();
  return *handler;
}
}  // namespace game
