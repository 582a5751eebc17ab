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
  registry.Register<RocketTest>("RocketTest");
  registry.Register<RocketTarget>("RocketTarget");
  registry.Register<RocketHelpPoint>("RocketHelpPoint");
  registry.Register<GunPattern>("GunPattern");
  registry.Register<ForwardShot>("ForwardShot");
  registry.Register<PlayerShooting>("PlayerShooting");
  registry.Register<RandomShooting>("RandomShooting");
  registry.Register<ShotGunAiming>("ShotGunAiming");
  registry.Register<TripleShot>("TripleShot");
  registry.Register<ShotGun>("ShotGun");
  registry.Register<AllDirectionsTower>("AllDirectionsTower");
  registry.Register<CenterRocket>("CenterRocket");
  registry.Register<LeftRightRocket>("LeftRightRocket");
  registry.Register<RandomRockets>("RandomRockets");
  registry.Register<Gatling>("Gatling");
  registry.Register<RocketLauncher>("RocketLauncher");
  registry.Register<BossTower>("BossTower");
  registry.Register<BossGunsManager>("BossGunsManager");
  registry.Register<MiniBoss>("MiniBoss");
  registry.Register<Boss>("Boss");
  registry.Register<FigureBoss>("FigureBoss");
  registry.Register<FigureMiniBoss>("FigureMiniBoss");
  registry.Register<LevelManager>("LevelManager");
}

}  // namespace game
