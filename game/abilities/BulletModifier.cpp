/*
 * Listens to the static shot event from Awake until OnDestroy and hands shells that pass the
 * filter to the derived perk.
 */
#include "game/abilities/BulletModifier.h"

#include "game/frame/Tags.h"

namespace game {

void BulletModifier::Awake() {
  Ability::Awake();
  _onShot = Bullet::OnShotE.Subscribe([this](Bullet& bullet) { OnShot(bullet); });
}

void BulletModifier::OnDestroy() {
  // The callback holds `this`, so it must not outlive the perk.
  _onShot.Reset();
  Ability::OnDestroy();
}

void BulletModifier::OnShot(Bullet& bullet) {
  if (Level() < 0 || bullet.gameObject().CompareTag(Tags::BULLET_ENEMY) ||
      bullet.AbilityParent() == AbilityType::SidewaysCannon) {
    return;
  }
  Modify(bullet);
}

}  // namespace game
