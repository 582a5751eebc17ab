#pragma once
// A small field for bosses: the combat fixture's pools and characteristics plus rockets, markers
// and guide points, a gun manager, a colour table, and a bare boss body whose initialization
// runs only the common steps, so the damage and sweep rules can be read off one unit.

#include <string>

#include "game/bosses/BossBase.h"
#include "game/bosses/BossComponents.h"
#include "game/bosses/BossGunsManager.h"
#include "game/bosses/RocketHelpPoint.h"
#include "game/bosses/RocketTarget.h"
#include "game/bosses/RocketTest.h"
#include "game/frame/ColorsData.h"
#include "tests/game/combat/CombatFixture.h"

namespace game {

// The common steps of a boss initialization and nothing of the subclasses' fight.
class BareBoss : public BossBase {
 public:
  void Initialization(double hp, ColorBlockType type, game::TankType variant, float) override {
    _colorType = type;
    BaseInitialization(variant);
    ShowAlive(hp, nullptr);
  }
  void Land() { startMoving = true; }
  using BossBase::X;

 protected:
  void OnLanded() override {}
  void AttackPhase() override {}
};

class BossFixture : public CombatFixture {
 protected:
  BossFixture() {
    engine::LayerMask::SetNames(
        {"Default", "Bullet", "Block", "Player", "Ground", "Border", "Enemy"});
    RegisterBossComponents(content.components());
    content.components().Register<engine::WorldText>("WorldText");
    Add<ColorsData>("Colors", {{"_dontDestroyOnLoad", false}});
  }

  // Rockets (and markers, guide points) in pools of both sizes, blasting the Player layer.
  void AddRocketPools() {
    for (const char* size : {"", "Mini"}) {
      const std::string rocket = std::string(size) + "Rocket";
      WritePrefab(rocket, {{"name", rocket},
                           {"components",
                            {{{"type", "RocketTest"},
                              {"fields",
                               {{"_tag", rocket},
                                {"smoothTime", 0.1},
                                {"explosionRadius", 2.0},
                                {"effect", "Effect"},
                                {"trail", "Trail"}}}}}},
                           {"children", {{{"name", "Effect"}}, {{"name", "Trail"}}}}});
      const std::string marker = std::string(size) + "RocketTarget";
      WritePrefab(marker,
                  {{"name", marker},
                   {"components", {{{"type", "RocketTarget"}, {"fields", {{"_tag", marker}}}}}}});
      const std::string guide = std::string(size) + "HelpPoint";
      WritePrefab(guide,
                  {{"name", guide},
                   {"components", {{{"type", "RocketHelpPoint"}, {"fields", {{"_tag", guide}}}}}}});
    }
    nlohmann::json pools = nlohmann::json::array();
    for (const char* tag : {"Rocket", "MiniRocket", "RocketTarget", "MiniRocketTarget", "HelpPoint",
                            "MiniHelpPoint"}) {
      pools.push_back({{"Tag", tag}, {"Prefab", tag}});
    }
    // A second manager replaces the fixture's, so it gets the fixture's shells as well.
    pools.push_back({{"Tag", "EnemyBullet"}, {"Prefab", "EnemyShell"}});
    engine::Destroy(&PoolManager::Instance()->gameObject());
    world.Step(FRAME);
    Add<PoolManager>("RocketPools", {{"_dontDestroyOnLoad", false}, {"_pools", pools}});
  }

  BareBoss* AddBareBoss(double hp, TankType kind = TankType::MINIBOSS) {
    BareBoss* boss = Add<BareBoss>("Boss", {{"switchStateTime", 2.0}});
    auto* number = world.CreateGameObject("Number", &boss->transform());
    number->AddComponent<engine::WorldText>();
    auto* damage = world.CreateGameObject("DamageNumber", &boss->transform());
    damage->AddComponent<FeedbackPlayer>();
    damage->AddComponent<FloatingText>();
    Load(*boss, {{"_textBlock", "Boss/Number"},
                 {"_feedbacksTextDamage", "Boss/DamageNumber"},
                 {"_feedbacksTextDamageMain", "Boss/DamageNumber"},
                 {"switchStateTime", 2.0}});
    boss->Initialization(hp, ColorBlockType::RED, kind, 0.0f);
    return boss;
  }
};

}  // namespace game
