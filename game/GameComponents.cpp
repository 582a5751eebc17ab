/*
 * Ties the game's component classes to the names under which content asks for them. One function
 * fills the registry it is given: it registers many classes directly, then passes the same
 * registry to four helpers that add the screen, ability, ads and boss groups. It keeps no state of
 * its own, so the registry holds the whole result.
 */
#include "game/GameComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/abilities/AbilitiesData.h"
#include "game/abilities/AbilityComponents.h"
#include "game/ads/AdsComponents.h"
#include "game/abilities/AbilityAngelShoot.h"
#include "game/abilities/AbilityForwardShoot.h"
#include "game/abilities/AbilitySidewaysCannon.h"
#include "game/battlefield/Blink.h"
#include "game/battlefield/Border.h"
#include "game/battlefield/Block.h"
#include "game/battlefield/DefaultFigure.h"
#include "game/battlefield/FigureBlockData.h"
#include "game/battlefield/FloatingText.h"
#include "game/battlefield/GamePlace.h"
#include "game/battlefield/GameTimer.h"
#include "game/battlefield/Generator.h"
#include "game/battlefield/LineFigure.h"
#include "game/battlefield/MoveLineFigure.h"
#include "game/battlefield/WreckFade.h"
#include "game/bosses/BossComponents.h"
#include "game/combat/Bullet.h"
#include "game/combat/EffectManager.h"
#include "game/combat/EffectObj.h"
#include "game/combat/FeedbackPlayer.h"
#include "game/combat/LaserBullet.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerAnimation.h"
#include "game/combat/PlayerControl.h"
#include "game/combat/PlayerTriggerLose.h"
#include "game/combat/PlayerCharacteristic.h"
#include "game/combat/PoolManager.h"
#include "game/combat/HealthBar.h"
#include "game/frame/ProjectContext.h"
#include "game/ui/CameraLockPosition.h"
#include "game/ui/CameraMoveTarget.h"
#include "game/ui/ColorsAdminPanel.h"
#include "game/ui/ColorsData.h"
#include "game/ui/FPSCounter.h"
#include "game/ui/UIFPSCounter.h"
#include "game/ui/ScreenComponents.h"

namespace game {

// Each line pairs a class with a string, and the compiler checks only the class: a misspelt string
// still builds, but the component is then registered under the wrong name. Renaming a class leaves
// its string as it was, so content can go on using the old name; changing the string means
// changing the content that uses it as well. A new component needs its header included above and a
// line here or in one of the group functions.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
  registry.Register<ProjectContext>("ProjectContext");
  registry.Register<FeedbackPlayer>("FeedbackPlayer");
  registry.Register<PlayerCharacteristic>("PlayerCharacteristic");
  registry.Register<PoolManager>("PoolManager");
  registry.Register<HealthBar>("HealthBar");
  registry.Register<EffectManager>("EffectManager");
  registry.Register<EffectObj>("EffectObj");
  registry.Register<GamePlace>("GamePlace");
  registry.Register<ColorsData>("ColorsData");
  registry.Register<ColorsAdminPanel>("ColorsAdminPanel");
  registry.Register<Blink>("Blink");
  registry.Register<Border>("Border");
  registry.Register<Block>("Block");
  registry.Register<DefaultFigure>("DefaultFigure");
  registry.Register<FigureBlockData>("FigureBlockData");
  // No header above bears this class's name; its declaration comes in through one of the others.
  registry.Register<FigureTankData>("FigureTankData");
  registry.Register<FloatingText>("FloatingText");
  registry.Register<GameTimer>("GameTimer");
  registry.Register<Generator>("Generator");
  registry.Register<LineFigure>("LineFigure");
  registry.Register<MoveLineFigure>("MoveLineFigure");
  registry.Register<WreckFade>("WreckFade");
  registry.Register<AbilitiesData>("AbilitiesData");
  // The concrete perks are registered, not their base Ability, which leaves Type() pure virtual
  // and so cannot be created.
  registry.Register<AbilityForwardShoot>("AbilityForwardShoot");
  registry.Register<AbilityAngelShoot>("AbilityAngelShoot");
  registry.Register<AbilitySidewaysCannon>("AbilitySidewaysCannon");
  registry.Register<Bullet>("Bullet");
  registry.Register<LaserBullet>("LaserBullet");
  registry.Register<Player>("Player");
  registry.Register<PlayerAnimation>("PlayerAnimation");
  registry.Register<PlayerControl>("PlayerControl");
  registry.Register<PlayerTriggerLose>("PlayerTriggerLose");
  registry.Register<CameraLockPosition>("CameraLockPosition");
  registry.Register<CameraMoveTarget>("CameraMoveTarget");
  registry.Register<FPSCounter>("FPSCounter");
  registry.Register<UIFPSCounter>("UIFPSCounter");
  // These groups register their own classes, so a component absent from the list above may be
  // added by one of them.
  RegisterScreenComponents(registry);
  RegisterAbilityComponents(registry);
  RegisterAdsComponents(registry);
  RegisterBossComponents(registry);
}

}  // namespace game
