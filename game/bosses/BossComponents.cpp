/*
 * Hands the component types of the boss layer to the engine's registry in a single call.
 */
#include "game/bosses/BossComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/bosses/AimedPatterns.h"
#include "game/bosses/Boss.h"
#include "game/bosses/BossGunsManager.h"
#include "game/bosses/BossTower.h"
#include "game/bosses/FigureMiniBoss.h"
#include "game/bosses/Gatling.h"
#include "game/bosses/GunPattern.h"
#include "game/bosses/LevelManager.h"
#include "game/bosses/MiniBoss.h"
#include "game/bosses/RocketHelpPoint.h"
#include "game/bosses/RocketLauncher.h"
#include "game/bosses/RocketPatterns.h"
#include "game/bosses/RocketTarget.h"
#include "game/bosses/RocketTest.h"
#include "game/bosses/ShotgunPatterns.h"

namespace game {

void RegisterBossComponents(engine::ComponentRegistry& registry) {
  // FixedPattern and BossBase are absent because both have pure virtual methods and cannot be
  // created; their concrete subclasses are listed instead. Each type is named here directly, so a
  // type added to the list also needs its header included above.
  registry.Register<RocketTest, RocketTarget, RocketHelpPoint, GunPattern, ForwardShot,
                    PlayerShooting, RandomShooting, ShotGunAiming, TripleShot, ShotGun,
                    AllDirectionsTower, CenterRocket, LeftRightRocket, RandomRockets, Gatling,
                    RocketLauncher, BossTower, BossGunsManager, MiniBoss, Boss, FigureBoss,
                    FigureMiniBoss, LevelManager>();
}

}  // namespace game
