/*
 * Runs the tank's three guns frame by frame in a simulated world and checks the shots that come
 * out: their times, muzzles, directions, scales and powers. The constructor builds the muzzle
 * points and loads the guns with references to them by name, the side gun also naming the main
 * gun. A test enters play, sets a perk level, lets frames pass and then reads the shots recorded
 * so far. That record keeps growing across a test, so a test that changes the rate or level midway
 * clears it first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/abilities/AbilityAngelShoot.h"
#include "game/abilities/AbilityForwardShoot.h"
#include "game/abilities/AbilitySidewaysCannon.h"
#include "tests/game/combat/CombatFixture.h"

namespace game {
namespace {

// The same constants place the muzzle points and appear in the expected shots, so positions can be
// compared exactly.
constexpr glm::vec3 CENTRE{0.0f, 1.0f, 1.0f};
constexpr glm::vec3 LEFT_BARREL{-0.4f, 1.0f, 1.0f};
constexpr glm::vec3 RIGHT_BARREL{0.4f, 1.0f, 1.0f};

// The tank's three guns, wired as the tank prefab wires them. ShootingSpeed 5, ShootingPower 10.
class GunTest : public CombatFixture {
 protected:
  GunTest() {
    Point("Centre", CENTRE);
    Point("LeftBarrel", LEFT_BARREL);
    Point("RightBarrel", RIGHT_BARREL);
    Point("LeftSide", {-1.0f, 1.0f, 0.5f});
    Point("RightSide", {1.0f, 1.0f, 0.5f});
    Point("CannonA", {-3.0f, 0.5f, 0.0f});
    Point("CannonB", {3.0f, 0.5f, 0.0f});
    mainGun = Add<AbilityForwardShoot>(
        "Main", {{"_ballPositions", {"Centre", "LeftBarrel", "RightBarrel"}}});
    sideShots = Add<AbilityAngelShoot>(
        "Side", {{"_ballPositions", {"LeftSide", "RightSide"}}, {"_baseShoot", "Main"}});
    cannons = Add<AbilitySidewaysCannon>("Cannons", {{"_cannons", {"CannonA", "CannonB"}}});
  }

  // Adds the difference from the starting rate of 5: a speed of 20 adds 15, a speed of 2 takes
  // away 3. The rate must therefore still be 5 when this is called.
  void SetShootingSpeed(double speed) {
    characteristic->ShootingSpeed()->AddAdditive(ParameterImproved::TypeAdditive::First,
                                                 speed - 5.0);
  }

  // Starts at 1 because a gap needs two times: ten volleys give nine gaps, and one or none gives
  // an empty list.
  static std::vector<double> Gaps(const std::vector<double>& times) {
    std::vector<double> gaps;
    for (size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
    return gaps;
  }

  AbilityForwardShoot* mainGun = nullptr;
  AbilityAngelShoot* sideShots = nullptr;
  AbilitySidewaysCannon* cannons = nullptr;
};

TEST_F(GunTest, MainGunFiresEveryIntervalButNeverFasterThanTheMinimum) {
  Play();
  mainGun->SetLevel(0);
  // At 60 frames a second this is just over 2 s, so volleys at 0.2 s to 2.0 s make ten, with one
  // frame to spare for the last.
  Frames(121);
  std::vector<double> gaps = Gaps(VolleyTimes(AbilityType::ForwardShoot));
  ASSERT_EQ(gaps.size(), 9u);
  for (double gap : gaps) EXPECT_NEAR(gap, 0.2, 1e-6);

  // Without this, volleys at the old rate would bring 0.2 s gaps into the check below.
  shots.clear();
  SetShootingSpeed(20.0);  // 0.05 s apart by the rate, held to 0.08 s
  Frames(121);
  gaps = Gaps(VolleyTimes(AbilityType::ForwardShoot));
  ASSERT_FALSE(gaps.empty());
  // A volley can leave only on a frame, so a gap may overshoot the minimum by less than one frame:
  // four frames (0.067 s) are too short for 0.08 s, five (0.083 s) are enough.
  for (double gap : gaps) {
    EXPECT_GE(gap, AbilityForwardShoot::MIN_INTERVAL);
    EXPECT_LT(gap, AbilityForwardShoot::MIN_INTERVAL + FRAME);
  }
}

TEST_F(GunTest, GunsAreSilentUnlessHeldInPlayAndPausesDoNotCount) {
  mainGun->SetLevel(0);
  Frames(30);  // in the menu
  Play();
  mainGun->SetLevel(-1);
  Frames(30);  // not held
  EXPECT_TRUE(shots.empty());

  mainGun->SetLevel(0);
  Frames(6);  // 0.1 s into the interval
  Pause(true);
  Frames(60);
  Pause(false);
  EXPECT_TRUE(shots.empty());
  // These make eleven counted frames, about 0.183 s, still short of the 0.2 s interval; the
  // twelfth, below, completes it.
  Frames(5);
  EXPECT_TRUE(shots.empty()) << "the paused second was not counted";
  Frames(1);
  EXPECT_EQ(shots.size(), 1u);
}

TEST_F(GunTest, MainGunMuzzlesScalesAndPowersAtEachLevel) {
  struct Case {
    int level;
    // In firing order, since shells are compared with muzzles index by index.
    std::vector<glm::vec3> muzzles;
    float scale;
    double power;
  };
  // Powers are per shell, with a ShootingPower of 10: at level 1 two shells of 7.5 make a volley
  // of 15, against a single 10 at level 0.
  const std::vector<Case> cases{
      {0, {CENTRE}, 1.0f, 10.0},
      {1, {LEFT_BARREL, RIGHT_BARREL}, 1.0f, 7.5},
      {2, {CENTRE, LEFT_BARREL, RIGHT_BARREL}, 1.0f, 7.5},
      {3, {CENTRE}, 1.5f, 35.0},
      {4, {LEFT_BARREL, RIGHT_BARREL}, 1.5f, 35.0},
      {5, {CENTRE}, 2.0f, 120.0},
      {6, {LEFT_BARREL, RIGHT_BARREL}, 2.0f, 120.0},
  };
  Play();
  for (const Case& c : cases) {
    mainGun->SetLevel(c.level);
    shots.clear();
    Frames(12);  // one interval: exactly one volley
    ASSERT_EQ(shots.size(), c.muzzles.size()) << "level " << c.level;
    for (size_t i = 0; i < shots.size(); ++i) {
      EXPECT_EQ(shots[i].position, c.muzzles[i]) << "level " << c.level << " shell " << i;
      EXPECT_EQ(shots[i].direction, glm::vec3(0.0f, 0.0f, 1.0f));
      EXPECT_FLOAT_EQ(shots[i].scale, c.scale);
      EXPECT_DOUBLE_EQ(shots[i].power, c.power);
    }
  }
  // A level above the top is held to 6, where no further upgrade is possible.
  mainGun->SetLevel(9);
  EXPECT_EQ(mainGun->Level(), 6);
  EXPECT_FALSE(mainGun->CanUpgrade());
}

TEST_F(GunTest, SideShotsTurnOutwardsAndKeepStepWithTheMainGun) {
  Play();
  mainGun->SetLevel(0);
  Frames(14);  // the main gun fired at 0.2 s
  ASSERT_EQ(VolleyTimes(AbilityType::ForwardShoot).size(), 1u);
  // Taken two frames into the main gun's second interval. A timer of its own started here would
  // fire at frame 26, while the main gun fires at frame 24, so the equal times below prove the
  // shared step.
  sideShots->SetLevel(1);
  Frames(12);
  const std::vector<FiredShot> side = ShotsOf(AbilityType::SidewaysShot);
  ASSERT_EQ(side.size(), 4u);
  EXPECT_EQ(side[0].time, VolleyTimes(AbilityType::ForwardShoot)[1])
      << "the first side volley comes with the main gun's next one";
  // Shells come muzzle by muzzle, left then right. A positive angle turns towards -x: 10 degrees
  // gives x = -0.174 and z = 0.985.
  const float angles[] = {10.0f, 20.0f, -10.0f, -20.0f};
  for (size_t i = 0; i < 4; ++i) {
    const float a = glm::radians(angles[i]);
    EXPECT_NEAR(side[i].direction.x, -std::sin(a), 1e-6f) << i;
    EXPECT_NEAR(side[i].direction.z, std::cos(a), 1e-6f) << i;
    EXPECT_EQ(side[i].position, i < 2 ? glm::vec3(-1.0f, 1.0f, 0.5f) : glm::vec3(1.0f, 1.0f, 0.5f));
    EXPECT_DOUBLE_EQ(side[i].power, 10.0);
  }
  EXPECT_LT(side[0].direction.x, 0.0f) << "the left muzzle turns its shells towards -x";
}

TEST_F(GunTest, SideCannonsShowWhileHeldAndFireFansAtTwiceTheRate) {
  engine::GameObject* cannonA = world.Find("CannonA");
  Play();
  cannons->SetLevel(-1);
  EXPECT_FALSE(cannonA->activeSelf());
  SetShootingSpeed(2.0);  // 2 × 2 volleys a second
  cannons->SetLevel(1);
  EXPECT_TRUE(cannonA->activeSelf());
  // Four volleys a second fall on frames 15, 30, 45 and 60, which gives the three gaps, and the
  // last frame lies one past the final volley.
  Frames(61);
  const std::vector<double> gaps = Gaps(VolleyTimes(AbilityType::SidewaysCannon));
  ASSERT_EQ(gaps.size(), 3u);
  for (double gap : gaps) EXPECT_NEAR(gap, 0.25, 1e-6);

  shots.clear();
  Frames(13);                    // 14 frames after the last volley (at 1 s)
  Frames(1, 0.3f - 14 * FRAME);  // and the next frame lands 0.3 s after it
  const std::vector<FiredShot> fan = ShotsOf(AbilityType::SidewaysCannon);
  ASSERT_EQ(fan.size(), 6u);  // three shells from each of the two cannons
  const float angles[] = {0.0f, 15.0f, -15.0f};
  for (size_t i = 0; i < fan.size(); ++i) {
    EXPECT_NEAR(fan[i].direction.x, -std::sin(glm::radians(angles[i % 3])), 1e-6f);
    EXPECT_FLOAT_EQ(fan[i].scale, 0.3f);
    // factor 1 × 0.5 × ratio 1.2 × ShootingPower 10
    EXPECT_NEAR(fan[i].power, 6.0, 1e-4);
  }
  // Shells are grouped by cannon, so index 3 is the first shell of the second one.
  EXPECT_EQ(fan[0].position, glm::vec3(-3.0f, 0.5f, 0.0f));
  EXPECT_EQ(fan[3].position, glm::vec3(3.0f, 0.5f, 0.0f));
}

}  // namespace
}  // namespace game
