/*
 * Hands the component classes of the abilities layer to the engine's registry in a single call,
 * with the types as template arguments, which is why their headers are included here.
 */
#include "game/abilities/AbilityComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/abilities/AbilitiesData.h"
#include "game/abilities/BossOnlyController.h"
#include "game/abilities/AbilityAngelShoot.h"
#include "game/abilities/AbilityCrit.h"
#include "game/abilities/AbilityDrone.h"
#include "game/abilities/AbilityExplosionShell.h"
#include "game/abilities/AbilityForwardShoot.h"
#include "game/abilities/AbilityGiver.h"
#include "game/abilities/AbilityHeal.h"
#include "game/abilities/AbilityIncreaseMaxHP.h"
#include "game/abilities/AbilityLaser.h"
#include "game/abilities/AbilityPowerUp.h"
#include "game/abilities/AbilityRicochet.h"
#include "game/abilities/AbilityShield.h"
#include "game/abilities/AbilitySidewaysCannon.h"
#include "game/abilities/AbilitySpeedPower.h"
#include "game/abilities/CollisionBallExplosion.h"
#include "game/abilities/CollisionBallRicochet.h"
#include "game/abilities/DroneMovement.h"
#include "game/abilities/DroneRotator.h"
#include "game/abilities/LaserBullet.h"
#include "game/abilities/PerkIcon.h"
#include "game/abilities/UISelectAbility.h"

namespace game {

void RegisterAbilityComponents(engine::ComponentRegistry& registry) {
  // BulletModifier, the base of AbilityExplosionShell and AbilityRicochet, and PerkTerm, a member
  // of the power and fire-rate perks, have no entry of their own. AbilityCrit, AbilityPowerUp and
  // AbilitySpeedPower stand here once each although they come in three sizes, because the size is
  // the loaded field _type and not a class.
  registry.Register<AbilitiesData, BossOnlyController, AbilityForwardShoot, AbilityAngelShoot, AbilitySidewaysCannon,
                    AbilityCrit, AbilityPowerUp, AbilitySpeedPower, AbilityHeal,
                    AbilityIncreaseMaxHP, AbilityExplosionShell, AbilityRicochet,
                    CollisionBallExplosion, CollisionBallRicochet, AbilityLaser, LaserBullet,
                    AbilityShield, AbilityDrone, DroneMovement, DroneRotator, AbilityGiver,
                    UISelectAbility, PerkIcon>();
}

}  // namespace game
