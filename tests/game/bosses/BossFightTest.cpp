/*
 * Runs whole fights of the mini-boss and the boss, from the pool through the descent, the attacks
 * and rests, to death or a return to the menu. The fixture writes gun and body prefabs, puts a
 * pool manager of its own in place and adds the gun manager that deals gun kinds. A test takes a
 * body with Take, sets the game to playing and calls Land, since attacks begin only after the
 * landing. From there it calls the switch handlers directly, or fires the guns' volley handlers,
 * and reads the state the body moves to. The last two tests look at shared patterns and at the
 * dealing of guns without any body.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/bosses/Boss.h"
#include "game/bosses/MiniBoss.h"
#include "tests/game/bosses/BossFixture.h"
#include "tests/support/AllocationCounter.h"

namespace game {
namespace {

// Guns are written inactive, so a mounted or dealt gun is one that the fight itself has switched
// on.
nlohmann::json BossFightGun(const std::string& name, const std::string& cls, const std::string& type,
                   bool mini) {
  return {{"name", name},
          {"active", false},
          {"components", {{{"type", cls}, {"fields", {{"gunType", type}, {"isMini", mini}}}}}}};
}

// A small tower with a turning part that counts three volleys to a switch.
nlohmann::json BossFightSmallTower() {
  nlohmann::json gun = BossFightGun("SmallTower", "BossTower", "MINITOWER", true);
  // Components is a list with the gun script as its only entry, hence index 0.
  gun["components"][0]["fields"]["shotsCountToSwitchPattern"] = 3;
  gun["children"] = {{{"name", "Turret"}, {"position", {0, 0.3, 0}}, {"rotation", {0, 30, 0}}}};
  return gun;
}

// Bodies with one gun of each large kind, a gun manager dealing them in its cycle, and pools of
// one mini-boss and one boss.
class BossFightTest : public BossFixture {
 protected:
  BossFightTest() {
    // Both large bodies carry the same three guns under their Live child, and bossGuns finds them
    // there by path.
    const nlohmann::json guns = {BossFightGun("Gatling", "Gatling", "GATLING", false),
                                 BossFightGun("Tower", "BossTower", "TOWER", false),
                                 BossFightGun("Rockets", "RocketLauncher", "ROCKETLAUNCHER", false)};
    const nlohmann::json gunPaths = {"Live/Gatling", "Live/Tower", "Live/Rockets"};
    WritePrefab("Mini", {{"name", "Mini"},
                         {"components",
                          {{{"type", "MiniBoss"},
                            {"fields",
                             {{"bossGuns", gunPaths},
                              {"_blockLive", "Live"},
                              {"nShots", 2},
                              {"mSeconds", 1.0},
                              {"smoothTime", 0.8}}}}}},
                         {"children", {{{"name", "Live"}, {"children", guns}}}}});
    WritePrefab("SmallGatling", BossFightGun("SmallGatling", "Gatling", "MINIGATLING", true));
    WritePrefab("SmallTower", BossFightSmallTower());
    WritePrefab("SmallRockets", BossFightGun("SmallRockets", "RocketLauncher", "MINIROCKETLAUNCHER", true));
    WritePrefab("Big",
                {{"name", "Big"},
                 {"components",
                  {{{"type", "Boss"},
                    {"fields",
                     {{"bossGuns", gunPaths},
                      {"_blockLive", "Live"},
                      {"secondaryGunPrefabs", {"SmallGatling", "SmallTower", "SmallRockets"}},
                      {"leftSecondaryPoint", "Live/Left"},
                      {"rightSecondaryPoint", "Live/Right"},
                      {"nShotsCount", 1},
                      {"xSeconds", 1.0},
                      {"smoothTime", 0.8}}}}}},
                 {"children",
                  {{{"name", "Live"},
                    {"children",
                     {guns[0],
                      guns[1],
                      guns[2],
                      {{"name", "Left"}, {"position", {-3, 1, 0}}},
                      {{"name", "Right"}, {"position", {3, 1, 0}}}}}}}}});
    // The base fixture already made a pool manager. It is destroyed and a frame stepped before the
    // new one is added, and the prefabs are written by then because the pools refer to them by
    // name.
    engine::Destroy(&PoolManager::Instance()->gameObject());
    world.Step(FRAME);
    Add<PoolManager>(
        "BossPools",
        {{"_dontDestroyOnLoad", false},
         {"_pools",
          {{{"Tag", "MiniBoss"}, {"Prefab", "Mini"}}, {{"Tag", "Boss"}, {"Prefab", "Big"}}}}});
    manager = Add<BossGunsManager>("Guns", {{"_dontDestroyOnLoad", false}});
    onCrash = BossBase::OnCrashEvent.Subscribe([this](BossBase&) { ++crashes; });
  }

  // Takes a body out of its pool and starts its descent from a height of 10 with 1000 hit points.
  // T has to be the component type of the prefab behind the tag, because the result of the cast is
  // used at once.
  template <class T>
  T* Take(PoolTag tag) {
    auto* boss = dynamic_cast<T*>(PoolManager::TakeFromPool(tag));
    boss->transform().SetPosition({0.0f, 10.0f, 40.0f});
    boss->Initialization(1000.0, ColorBlockType::RED,
                         tag == PoolTag::Boss ? TankType::BOSS : TankType::MINIBOSS, 0.0f);
    return boss;
  }
  void Land(const BossBase& boss) {
    // The limit of 2000 frames turns a body that never lands into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 2000 && !boss.StartMoving(); ++i) world.Step(FRAME);
    ASSERT_TRUE(boss.StartMoving());
  }

  BossGunsManager* manager = nullptr;
  int crashes = 0;
  engine::Subscription onCrash;
};

TEST_F(BossFightTest, TheMiniBossAttacksRestsBackingOffAndComesBack) {
  MiniBoss* mini = Take<MiniBoss>(PoolTag::MiniBoss);
  // The prefab sets smoothTime to 0.8, and 0.8 × 2 = 1.6.
  EXPECT_FLOAT_EQ(mini->SmoothTime(), 1.6f) << "the first descent is twice the content value";
  Pause(true);
  Frames(3);
  EXPECT_LT(mini->transform().position().y, 10.0f) << "the descent ignores the pause";
  Pause(false);
  Play();
  Land(*mini);
  EXPECT_FLOAT_EQ(mini->SmoothTime(), 0.5f);
  EXPECT_EQ(mini->attackState(), BossBase::State::ATTACK);
  ASSERT_NE(mini->CurrentGun(), nullptr);
  EXPECT_TRUE(mini->CurrentGun()->canShoot());
  // Two rounds show that the offset is worked out from the base distance each time: 20 × 1.1 = 22
  // again, not 22 × 1.1 = 24.2.
  for (int rest = 0; rest < 2; ++rest) {
    // The prefab's nShots is 2, so the first switch leaves the mini-boss attacking and the second
    // sends it to rest. The body is given a frame to act on each.
    mini->OnPatternSwitch();
    Frames(1);
    EXPECT_EQ(mini->attackState(), BossBase::State::ATTACK) << "one switch of two";
    mini->OnPatternSwitch();
    Frames(1);
    EXPECT_EQ(mini->attackState(), BossBase::State::NONATTACK);
    EXPECT_FLOAT_EQ(mini->TargetPlayerOffset(), 22.0f) << "the base distance × 1.1, every rest";
    EXPECT_FALSE(mini->CurrentGun()->canShoot());
    // At sixty frames a second, 61 frames are just past the 1.0 set as mSeconds.
    Frames(61);
    EXPECT_EQ(mini->attackState(), BossBase::State::ATTACK);
    EXPECT_FLOAT_EQ(mini->TargetPlayerOffset(), 20.0f);
    EXPECT_TRUE(mini->CurrentGun()->canShoot());
  }
}

TEST_F(BossFightTest, TheBossAlternatesItsGunsAndRestsAfterEveryThirdSecondaryTurn) {
  Boss* boss = Take<Boss>(PoolTag::Boss);
  Play();
  Land(*boss);
  ASSERT_NE(boss->leftSecondary(), nullptr);
  ASSERT_NE(boss->rightSecondary(), nullptr);
  EXPECT_EQ(boss->leftSecondary()->gunType(), manager->secondaryGunType());
  EXPECT_EQ(boss->attackState(), BossBase::State::MINIGUNSATTACK);
  EXPECT_TRUE(boss->leftSecondary()->canShoot());
  EXPECT_FALSE(boss->CurrentGun()->canShoot());
  // A turn goes from the secondary pair to the main gun and back. The secondary switch hands over
  // to the main gun, and after one main-gun pattern the pair may shoot again, although the state
  // stays ATTACK. Two turns are played here; the third secondary switch, below the loop, is the
  // one that brings the rest and sets the cycle count back to 0.
  for (int turn = 1; turn <= 2; ++turn) {
    boss->OnMiniGunPatternSwitch();
    EXPECT_EQ(boss->attackState(), BossBase::State::ATTACK);
    EXPECT_TRUE(boss->CurrentGun()->canShoot());
    EXPECT_FALSE(boss->rightSecondary()->canShoot());
    boss->OnBigGunPatternSwitch();
    Frames(1);
    EXPECT_FALSE(boss->CurrentGun()->canShoot()) << "one main-gun pattern per turn";
    EXPECT_TRUE(boss->leftSecondary()->canShoot());
    EXPECT_EQ(boss->attackState(), BossBase::State::ATTACK) << "until the next secondary switch";
  }
  boss->OnMiniGunPatternSwitch();
  EXPECT_EQ(boss->attackState(), BossBase::State::NONATTACK);
  EXPECT_EQ(boss->cycleCount(), 0);
  // The boss backs off further than the mini-boss: 23 is 15 percent above the 20 it returns to
  // after the rest.
  EXPECT_FLOAT_EQ(boss->TargetPlayerOffset(), 23.0f);
  EXPECT_FALSE(boss->leftSecondary()->canShoot());
  Frames(61);
  EXPECT_EQ(boss->attackState(), BossBase::State::MINIGUNSATTACK);
  EXPECT_FLOAT_EQ(boss->TargetPlayerOffset(), 20.0f);
  EXPECT_TRUE(boss->rightSecondary()->canShoot());
}

TEST_F(BossFightTest, TheMenuDuringTheDescentReturnsTheBodyWithoutADeath) {
  MiniBoss* mini = Take<MiniBoss>(PoolTag::MiniBoss);
  Play();
  Frames(2);
  // The status changes while the body is still in the air, and the body must be inactive as soon
  // as the call returns, with no frame stepped in between.
  ProjectContext::GameStatus().SetStatus(GameStatus::Status::Menu);
  EXPECT_FALSE(mini->gameObject().activeSelf());
  EXPECT_EQ(crashes, 0);
  MiniBoss* again = Take<MiniBoss>(PoolTag::MiniBoss);
  EXPECT_EQ(again, mini) << "back in its pool";
  // The value carries over from one use to the next: 0.8 became 1.6 at the first take and 3.2 at
  // this one. Only a landing puts it at 0.5.
  EXPECT_FLOAT_EQ(again->SmoothTime(), 3.2f) << "doubled again: it never landed";
  Play();
  Land(*again);
  // Damage equal to the remaining hit points is enough to kill.
  again->TakeDamage(again->HP(), false, AbilityType::None);
  EXPECT_EQ(crashes, 1);
  Frames(121);
  EXPECT_FALSE(again->gameObject().activeSelf()) << "a dead body goes back two seconds later";
  MiniBoss* third = Take<MiniBoss>(PoolTag::MiniBoss);
  EXPECT_FLOAT_EQ(third->SmoothTime(), 1.0f) << "a reused body descends with 2 × 0.5";
}

TEST_F(BossFightTest, EveryLandingMountsItsSecondaryPairAsNewWithoutMakingOne) {
  // The debug fields fix the gun kinds, so the test can count on small towers, which have both a
  // turning part and a volley count to restore.
  manager->fields().debug = true;  // every boss gets a gatling and small towers
  manager->fields().debugSecondGun = GunType::MINITOWER;
  Boss* boss = Take<Boss>(PoolTag::Boss);
  Play();
  Land(*boss);
  BossGunBase* left = boss->leftSecondary();
  BossGunBase* right = boss->rightSecondary();
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_NE(left, right);
  EXPECT_EQ(left->gunType(), GunType::MINITOWER);
  EXPECT_EQ(left->transform().position(), boss->fields().leftSecondaryPoint->transform().position())
      << "on its mount";
  // Child 0 is the Turret, made with a turn of its own. Its first rotation is kept, then both the
  // pose and the volley count are disturbed, so the second landing has something to put back.
  engine::Transform& turret = *left->transform().GetChild(0);
  const glm::quat made = turret.localRotation();
  turret.SetLocalRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
  left->OnPatternShot();
  ASSERT_EQ(left->shotsCount(), 1);
  // Death switches the mounted gun off at once; the body itself goes back to its pool during the
  // frames that follow.
  boss->TakeDamage(boss->HP(), false, AbilityType::None);
  EXPECT_FALSE(left->gameObject().activeSelf());
  Frames(121);

  Boss* again = Take<Boss>(PoolTag::Boss);
  ASSERT_EQ(again, boss);
  // A marker in the creation order: it is made after the secondary pair first existed but before
  // the second landing, so the pair sorts behind it only if the landing renews its order.
  const engine::GameObject* before = world.CreateGameObject("MadeBeforeTheLanding");
  // The count spans every frame of the descent as well as the landing, so nothing that runs in
  // those frames may allocate either.
  const uint64_t allocations = testing_support::allocationCount.load();
  Land(*again);
  EXPECT_EQ(testing_support::allocationCount.load() - allocations, 0u);
  ASSERT_EQ(again->leftSecondary(), left) << "the copy of the first landing comes again";
  EXPECT_EQ(again->rightSecondary(), right);
  EXPECT_TRUE(left->gameObject().activeInHierarchy());
  EXPECT_EQ(turret.localRotation(), made) << "in the pose it was made in";
  EXPECT_EQ(left->shotsCount(), 0) << "with its count as made";
  EXPECT_GT(left->gameObject().creationOrder(), before->creationOrder())
      << "in the world's order after everything made before the landing";
  EXPECT_GT(right->gameObject().creationOrder(), left->gameObject().creationOrder());
  // Three volleys make one pattern switch on a small tower. The right gun goes first, because a
  // switch counted from it would already show as ATTACK here.
  for (int volley = 0; volley < 3; ++volley) right->OnPatternShot();
  EXPECT_EQ(again->attackState(), BossBase::State::MINIGUNSATTACK) << "the right gun paces nothing";
  for (int volley = 0; volley < 3; ++volley) left->OnPatternShot();
  EXPECT_EQ(again->attackState(), BossBase::State::ATTACK) << "the left gun paces the fight";
}

TEST_F(BossFightTest, OnlyTheGunOfTheCurrentFightPacesTheBody) {
  MiniBoss* mini = Take<MiniBoss>(PoolTag::MiniBoss);
  Play();
  Land(*mini);
  BossGunBase* current = mini->CurrentGun();
  ASSERT_NE(current, nullptr);
  // The body holds three guns but fires one per fight. Volleys from the other two must leave its
  // count at zero.
  for (const engine::Ref<BossGunBase>& held : mini->bossFields().bossGuns) {
    if (held.Get() != current) held->OnPatternShot();
  }
  EXPECT_EQ(mini->currentShotsN(), 0.0f) << "the guns it does not fire this time";
  current->OnPatternShot();
  EXPECT_EQ(mini->currentShotsN(), 1.0f);
  mini->TakeDamage(mini->HP(), false, AbilityType::None);
  current->OnPatternShot();
  EXPECT_EQ(mini->currentShotsN(), 1.0f) << "a dead body is paced no more";
}

TEST_F(BossFightTest, ASharedPatternTellsItsGunsOfAVolleyInTheOrderTheyTookIt) {
  // One shared gatling pattern with no waits: every switch takes it again.
  auto* shared = Add<GunPattern>(
      "Shared",
      {{"Name", "Burst"}, {"startWaitingTime", 0.0}, {"aimingTime", 0.0}, {"shotTimeDelay", 0.0}});
  // With a single pattern in the list, each gun that asks for a gatling pattern gets this same
  // object.
  manager->fields().gatlingPatterns = {engine::Ref<GunPattern>(shared)};
  engine::GameObject* aim = Point("Aim", {0.0f, 0.0f, 0.0f});
  std::vector<std::string> told;
  std::vector<engine::Subscription> onSwitch;
  std::vector<Gatling*> guns;
  for (const char* name : {"First", "Second", "Third"}) {
    guns.push_back(Add<Gatling>(name, {{"gunType", "GATLING"}}));
    // The name is captured by value because the loop variable changes, while the list is shared by
    // reference.
    onSwitch.push_back(
        guns.back()->OnSwitchPattern.Subscribe([&told, name] { told.emplace_back(name); }));
  }
  for (Gatling* gun : guns) gun->ResumeAttack();
  // Taking the pattern again moves a gun to the end: First, Second, Third becomes Second, Third,
  // First. With Third destroyed, Second and First remain.
  guns[0]->ResumeAttack();  // the first takes it again, last
  guns[1]->Deactivate();    // a gun put away still hears the pattern it holds
  engine::Destroy(&guns[2]->gameObject());
  Frames(1);
  // Gives the pattern three frames, in which one volley goes out. The list is cleared first, so it
  // holds only the guns told during this call.
  const auto volley = [&] {
    told.clear();
    for (int frame = 0; frame < 3; ++frame) {
      Frames(1);
      shared->Shot(aim->transform(), 1.0f);
    }
  };
  volley();
  EXPECT_EQ(told, (std::vector<std::string>{"Second", "First"}))
      << "each once: taking it again during the volley waits for the next";
  // Both guns took the pattern again in the order they were told, so the second volley keeps that
  // order.
  volley();
  EXPECT_EQ(told, (std::vector<std::string>{"Second", "First"}));
}

TEST_F(BossFightTest, LargeGunsAreDealtInCyclesOfThree) {
  for (int cycle = 0; cycle < 3; ++cycle) {
    std::vector<GunType> dealt;
    for (int i = 0; i < 3; ++i) dealt.push_back(manager->GetGun());
    EXPECT_EQ(std::set<GunType>(dealt.begin(), dealt.end()).size(), 3u) << "each once a cycle";
    std::vector<GunType> rest;
    // This is the fixed order for what is left of a cycle. If GATLING comes first, TOWER and then
    // ROCKETLAUNCHER must follow.
    for (GunType type : {GunType::TOWER, GunType::GATLING, GunType::ROCKETLAUNCHER}) {
      if (type != dealt[0]) rest.push_back(type);
    }
    EXPECT_EQ((std::vector<GunType>{dealt[1], dealt[2]}), rest) << "the rest in their order";
    EXPECT_EQ(manager->firstGunType(), SmallGunType(dealt[0]));
    EXPECT_EQ(manager->secondaryGunType(), SmallGunType(dealt[0]));
  }
  manager->OnSecondgunSelected(GunType::MINIGATLING);
  // From here the secondary kind follows the selected gun and no longer the cycle, so choosing
  // TOWER gives MINITOWER.
  manager->fields().isBossOnly = true;
  EXPECT_EQ(manager->secondaryGunType(), GunType::MINIGATLING) << "small kinds are ignored";
  manager->OnSecondgunSelected(GunType::TOWER);
  EXPECT_EQ(manager->secondaryGunType(), GunType::MINITOWER);
}

}  // namespace
}  // namespace game
