/*
 * Registers the combat layer's component types with the engine's registry in a single call.
 */
#include "game/combat/CombatComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/combat/Bullet.h"
#include "game/combat/EffectManager.h"
#include "game/combat/EffectObj.h"
#include "game/combat/FeedbackPlayer.h"
#include "game/combat/FloatingText.h"
#include "game/combat/HealthPulse.h"
#include "game/combat/HealthBar.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerAnimation.h"
#include "game/combat/PlayerCharacteristic.h"
#include "game/combat/PlayerControl.h"
#include "game/combat/PoolManager.h"

namespace game {

void RegisterCombatComponents(engine::ComponentRegistry& registry) {
  // Register takes the types as template arguments, so a new component needs both its header
  // included above and its name in this list.
  registry.Register<FeedbackPlayer, PlayerCharacteristic, PoolManager, HealthBar, EffectManager,
                    EffectObj, FloatingText, HealthPulse, Bullet, Player, PlayerAnimation, PlayerControl>();
}

}  // namespace game
