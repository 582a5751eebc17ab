/*
 * Drives gun patterns frame by frame and checks the timing of their volleys, the direction and
 * speed of bullets, and the rockets they launch. AddPattern builds a gun with its muzzles and
 * wires the pattern, then Run steps the world and passes each frame to the pattern's Shot, because
 * a pattern is moved on by its gun and not by itself. Volley ends are recorded through the
 * pattern's event, while single bullets and salvoes come from the records of the combat fixture.
 * The last test follows one rocket from launch to explosion without a pattern.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/bosses/GunPattern.h"
#include "game/bosses/RocketPatterns.h"
#include "tests/game/bosses/BossFixture.h"

namespace game {
namespace {

// Counts the hits it takes, however they come.
class BlastCountingUnit : public Unit {
 public:
  // Only records the hit and leaves the hit points alone, so the unit outlives any number of
  // blasts.
  void TakeDamage(double dmg, bool, AbilityType) override {
    ++hits;
    last = dmg;
  }
  int hits = 0;
  double last = 0.0;

 protected:
  void Dead() override {}
};

class PatternTest : public BossFixture {
 protected:
  PatternTest() {
    AddRocketPools();
    target = Point("Target", {0.0f, 0.0f, 0.0f});
    onVolley = {};
  }

  // A pattern on a gun at z = 20 facing down the field, with `muzzles` muzzles across it.
  template <class T>
  T* AddPattern(const nlohmann::json& fields, int muzzles = 1) {
    engine::GameObject* gun = Point("Gun", {0.0f, 1.0f, 20.0f});
    // The half turn mirrors x and z, so muzzle i, at local (i, 0, 1), ends up at world (-i, 1, 19)
    // and points towards the target at the origin.
    gun->transform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    nlohmann::json points = nlohmann::json::array();
    for (int i = 0; i < muzzles; ++i) {
      engine::GameObject* muzzle =
          world.CreateGameObject("M" + std::to_string(i), &gun->transform());
      muzzle->transform().SetLocalPosition({static_cast<float>(i), 0.0f, 1.0f});
      points.push_back("Gun/M" + std::to_string(i));
    }
    T* pattern = gun->AddComponent<T>();
    nlohmann::json all = fields;
    // Which field takes the muzzles depends on the pattern type: rocket patterns have one
    // shotPoint and get the first muzzle, the others get the whole list.
    if constexpr (std::is_same_v<T, GunPattern>) all["shotPoints"] = points;
    if constexpr (std::is_base_of_v<RocketPatternBase, T>) all["shotPoint"] = points[0];
    if constexpr (std::is_base_of_v<FixedPattern, T> && !std::is_base_of_v<RocketPatternBase, T>)
      all["shotPoints"] = points;
    Load(*pattern, all);
    // The listener is attached before Initialization, so no volley can go by unrecorded.
    onVolley =
        pattern->OnShot.Subscribe([this] { volleys.push_back(engine::Time::timeAsDouble()); });
    pattern->Initialization();
    return pattern;
  }

  // Steps the world, handing every frame to the pattern as its gun does.
  void Run(PatternBase& pattern, float seconds, float power = 10.0f) {
    // Rounded to whole frames, so that a tiny error in the division does not cost a frame.
    const int frames = static_cast<int>(std::lround(seconds / FRAME));
    for (int i = 0; i < frames; ++i) {
      world.Step(FRAME);
      pattern.Shot(target->transform(), power);
    }
  }

  std::vector<double> SalvoTimes() const { return VolleyTimes(AbilityType::None); }

  engine::GameObject* target = nullptr;
  std::vector<double> volleys;
  engine::Subscription onVolley;
};

TEST_F(PatternTest, VolleysOfSalvoesAndPacks) {
  struct Case {
    const char* name;
    nlohmann::json fields;
    size_t salvoes;   // in the first volley
    double firstGap;  // between its first two salvoes, seconds
  };
  // The gap between salvoes is one and a half times shotTimeDelay: 0.2 gives 0.3 and 0.1 gives
  // 0.15. In the last row two pack delays separate three packs, and 3 × 4 = 12 salvoes.
  const std::vector<Case> cases{
      {"one salvo", {{"startWaitingTime", 0.5}, {"aimingTime", 0.2}}, 1, 0.0},
      {"three salvoes",
       {{"startWaitingTime", 0.5},
        {"aimingTime", 0.2},
        {"isMultipleShots", true},
        {"multipleShotsCount", 3},
        {"shotTimeDelay", 0.2}},
       3,
       0.3},
      {"three packs of four",
       {{"startWaitingTime", 0.5},
        {"aimingTime", 0.2},
        {"isMultipleShots", true},
        {"multipleShotsCount", 4},
        {"shotTimeDelay", 0.1},
        {"isHaveDelays", true},
        {"shotsCountDelay", 2},
        {"packsDelay", 0.4}},
       12,
       0.15},
  };
  for (const Case& c : cases) {
    shots.clear();
    volleys.clear();
    Play();
    GunPattern* pattern = AddPattern<GunPattern>(c.fields);
    // Six seconds leave room for more than one volley, so only salvoes up to the first volley
    // event are counted below. The tiny margin keeps the last salvo, which has the same time as
    // the event.
    Run(*pattern, 6.0f);
    ASSERT_FALSE(volleys.empty()) << c.name;
    std::vector<double> salvoes;
    for (double t : SalvoTimes()) {
      if (t <= volleys[0] + 1e-9) salvoes.push_back(t);
    }
    EXPECT_EQ(salvoes.size(), c.salvoes) << c.name;
    EXPECT_DOUBLE_EQ(volleys[0], salvoes.back())
        << c.name << ": the volley ends with its last salvo";
    if (c.salvoes > 1) {
      // A pattern can fire only on a frame, so a gap may be off by up to one frame; the extra
      // percent covers rounding.
      EXPECT_NEAR(salvoes[1] - salvoes[0], c.firstGap, FRAME * 1.01) << c.name;
    }
    // The next gun has the same name and its muzzles are found by paths such as Gun/M0, so this
    // one is removed first.
    engine::Destroy(&pattern->gameObject());
    world.Step(FRAME);
  }
}

TEST_F(PatternTest, AFanTurnsEachBulletFromTheOneBefore) {
  Play();
  GunPattern* pattern = AddPattern<GunPattern>(
      {{"startWaitingTime", 0.1},
       {"aimingTime", 0.0},
       {"isFollowOnAiming", false},
       {"shotcCountFromOnePoint", 3},
       {"isHaveSpread", true},
       {"spreadsList", {{{"leftValue", 10}}, {{"leftValue", 10}}, {{"leftValue", 10}}}}});
  Run(*pattern, 0.3f);
  ASSERT_GE(shots.size(), 3u);
  const glm::vec3 forward{0.0f, 0.0f, -1.0f};
  for (size_t k = 0; k < 3; ++k) {
    // Each bullet adds its own 10 degrees to the last one, giving 10, 20 and 30. The arc cosine
    // has no sign, so the side of the turn is not checked.
    const float angle =
        glm::degrees(std::acos(glm::dot(glm::normalize(shots[k].direction), forward)));
    EXPECT_NEAR(angle, 10.0f * static_cast<float>(k + 1), 0.01f) << k;
  }
}

TEST_F(PatternTest, ARandomSpeedStaysUntilTheNextDraw) {
  Play();
  GunPattern* pattern = AddPattern<GunPattern>({{"startWaitingTime", 0.1},
                                                {"aimingTime", 0.0},
                                                {"isHaveRandomSpeed", true},
                                                {"speedMultiplier", 0.5},
                                                {"currentSpeed", 1.0}});
  Run(*pattern, 0.2f);
  const float drawn = pattern->currentSpeed();
  EXPECT_NE(drawn, 1.0f);
  // With the draw switched off, later shots keep the last drawn speed and do not go back to the
  // 1.0 from the fields.
  pattern->fields().isHaveRandomSpeed = false;
  Run(*pattern, 0.3f);
  EXPECT_EQ(pattern->currentSpeed(), drawn);
  std::vector<Bullet*> flying;
  world.FindObjectsOfType<Bullet>(flying);
  ASSERT_GE(flying.size(), 2u);
  // Bullets from both runs are in the air and must share one speed, which is Run's default power
  // of 10 times the drawn factor.
  for (const Bullet* bullet : flying) EXPECT_FLOAT_EQ(bullet->Speed(), 10.0f * drawn);
}

TEST_F(PatternTest, RocketPatternsPickTheirRocketsAndBlasts) {
  Play();
  GunPattern* small = AddPattern<GunPattern>(
      {{"startWaitingTime", 0.1}, {"aimingTime", 0.0}, {"isRocketTower", true}, {"isMini", true}});
  Run(*small, 0.2f);
  std::vector<RocketTest*> rockets;
  world.FindObjectsOfType<RocketTest>(rockets);
  ASSERT_EQ(rockets.size(), 1u);
  EXPECT_EQ(rockets[0]->Tag(), PoolTag::MiniRocket);
  std::vector<RocketTarget*> markers;
  world.FindObjectsOfType<RocketTarget>(markers);
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0]->Tag(), PoolTag::MiniRocketTarget);
  // The target stands at z = 0, so the marker lies 7.5 in front of it, on the side of the gun.
  EXPECT_FLOAT_EQ(markers[0]->transform().position().z, 7.5f) << "ahead of the player";

  engine::Destroy(&small->gameObject());
  RandomRockets* fixed = AddPattern<RandomRockets>({});
  // The power of 50 differs from Run's default of 10, so the damage of 10 expected below cannot
  // simply be the power passed in.
  Run(*fixed, 0.1f, 50.0f);
  rockets.clear();
  world.FindObjectsOfType<RocketTest>(rockets);
  ASSERT_FALSE(rockets.empty());
  for (const RocketTest* rocket : rockets) {
    if (rocket->Tag() == PoolTag::Rocket) {
      EXPECT_EQ(rocket->explosionDamage(), 10.0f);
    }
  }
}

TEST_F(PatternTest, ARocketHurtsEachUnitInItsBlastOnceAndHandsBackItsPoints) {
  engine::GameObject* object = world.CreateGameObject("Unit");
  object->SetActive(false);
  auto* unit = object->AddComponent<BlastCountingUnit>();
  // Two separate boxes, reaching from -0.9 to -0.1 and from 0.1 to 0.9 in x, both lie within the
  // blast radius of 2. A hit counted per collider would show as 2.
  for (float x : {-0.5f, 0.5f}) {
    engine::GameObject* part = world.CreateGameObject("Part", &object->transform());
    part->SetLayer(engine::LayerMask::NameToLayer("Player"));
    part->transform().SetLocalPosition({x, 0.5f, 0.0f});
    part->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.8f));
  }
  object->SetActive(true);
  Play();
  RocketTest* rocket =
      RocketTest::Launch(false, {0.0f, 3.0f, 15.0f}, {0.0f, 0.09f, 0.0f}, 4.0f, 25.0f);
  ASSERT_NE(rocket, nullptr);
  // The marker is looked up while the rocket still flies, and the pointer is kept to check it
  // after the blast.
  std::vector<RocketTarget*> markers;
  world.FindObjectsOfType<RocketTarget>(markers);
  ASSERT_EQ(markers.size(), 1u);

  Frames(10);
  const glm::vec3 held = rocket->transform().position();
  Pause(true);
  Frames(20);
  EXPECT_EQ(rocket->transform().position(), held) << "a pause stops the flight";
  Pause(false);
  // The rocket stops being able to fly when it explodes; the limit of 200 frames keeps a rocket
  // that never arrives from hanging the test.
  for (int i = 0; i < 200 && rocket->canFly(); ++i) world.Step(FRAME);
  ASSERT_FALSE(rocket->canFly());
  EXPECT_EQ(unit->hits, 1) << "two colliders in the blast, one hit";
  EXPECT_EQ(unit->last, 25.0);
  EXPECT_FALSE(markers[0]->gameObject().activeSelf()) << "the marker is back in its pool";
  std::vector<RocketHelpPoint*> guides;
  world.FindObjectsOfType<RocketHelpPoint>(guides);
  EXPECT_TRUE(guides.empty()) << "so are the guide points";
  EXPECT_TRUE(rocket->gameObject().activeSelf()) << "the explosion shows for a while";
  Frames(61);
  EXPECT_FALSE(rocket->gameObject().activeSelf());
}

}  // namespace
}  // namespace game
