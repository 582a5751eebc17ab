/*
 * Checks when laser beams leave, how they fan out and how strong they are, and how beams in flight
 * return to their pool. The first two tests step the world through Run, which looks for beams that
 * have just started and copies their data into a list, from which Times derives the volley times.
 * The last test skips the laser and takes beams from the pool directly, to check the order of
 * return and the subscriber count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/abilities/AbilityLaser.h"
#include "tests/game/combat/CombatFixture.h"

namespace game {
namespace {

// Holds copies of the values, since a pooled beam can be reused while the test still needs them.
struct Beam {
  double time;
  glm::vec3 direction;
  double power;
};

// The laser at its muzzle (fire rate 5, power 10); the beams leaving each frame are recorded.
class LaserTest : public CombatFixture {
 protected:
  LaserTest() {
    Point("Muzzle", {0.0f, 1.0f, 1.0f});
    laser = Add<AbilityLaser>("Laser", {{"_position", "Muzzle"}});
  }

  // Steps one frame at a time because a beam counts as new only while its distance is zero; beams
  // fired during a plain Frames call of several frames would be missed.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      std::vector<LaserBullet*> flying;
      world.FindObjectsOfType<LaserBullet>(flying);
      for (const LaserBullet* beam : flying) {
        // Fired this frame: not moved by a physics step yet.
        if (beam->IsMoving() && beam->Distance() == 0.0f) {
          beams.push_back({engine::Time::timeAsDouble(), beam->Direction(), beam->Power()});
        }
      }
    }
  }
  std::vector<double> Times() const {
    std::vector<double> times;
    for (const Beam& beam : beams) {
      // Beams of one volley share the exact same time, so comparing with the last entry is enough
      // to merge a fan into one.
      if (times.empty() || times.back() != beam.time) times.push_back(beam.time);
    }
    return times;
  }

  AbilityLaser* laser = nullptr;
  std::vector<Beam> beams;
};

TEST_F(LaserTest, ATakenLaserFiresAtOnceThenAtItsRate) {
  Play();
  Run(10);
  laser->SetLevel(0);
  Run(1);
  ASSERT_EQ(beams.size(), 1u) << "the first beam comes on the next frame";
  // Four seconds at about 1.43 s apart hold the first beam and two more, the three times needed
  // below.
  Run(240);
  const std::vector<double> times = Times();
  ASSERT_GE(times.size(), 3u);
  for (size_t i = 1; i < times.size(); ++i) {
    EXPECT_NEAR(times[i] - times[i - 1], 1.0 / 0.7, FRAME) << "1 / (5 × 0.14)";
  }
}

TEST_F(LaserTest, FansPowersAndTheMinimumIntervalByLevel) {
  Play();
  laser->SetLevel(2);
  Run(90);
  ASSERT_GE(beams.size(), 5u);
  // The middle beam comes first, then pairs stepping outwards, the positive angle of each pair
  // towards -x.
  const float expected[] = {0.0f, 10.0f, -10.0f, 20.0f, -20.0f};
  for (size_t i = 0; i < 5; ++i) {
    const float angle = glm::degrees(std::atan2(-beams[i].direction.x, beams[i].direction.z));
    EXPECT_NEAR(angle, expected[i], 1e-3f) << "beam " << i;
    EXPECT_DOUBLE_EQ(beams[i].power, 80.0);
  }

  beams.clear();
  characteristic->ShootingSpeed()->AddAdditive(ParameterImproved::TypeAdditive::First, 25.0);
  laser->SetLevel(3);  // 30 × 0.2 = 6 per second, held to one every 0.3 s
  Run(120);
  const std::vector<double> times = Times();
  ASSERT_GE(times.size(), 3u);
  for (size_t i = 1; i < times.size(); ++i) {
    // The small allowance absorbs rounding when two times are subtracted.
    EXPECT_GE(times[i] - times[i - 1], AbilityLaser::MIN_INTERVAL - 1e-9);
    EXPECT_LT(times[i] - times[i - 1], AbilityLaser::MIN_INTERVAL + FRAME);
  }
  EXPECT_DOUBLE_EQ(beams.front().power, 20.0 * 10.0);
}

TEST_F(LaserTest, TheMenuTakesBackTheBeamsInFlightOldestFirstWithoutASubscriptionPerBeam) {
  const auto take = [] {
    return dynamic_cast<LaserBullet*>(PoolManager::TakeFromPool(PoolTag::LaserBullet));
  };
  Play();
  // Using one beam before the count puts anything subscribed at first use into the baseline.
  PoolManager::ReturnedToPool(*take());  // the world's first beam
  const size_t subscribers = GameStatus::MenuE.SubscriberCount();
  LaserBullet* first = take();
  LaserBullet* second = take();
  LaserBullet* third = take();
  EXPECT_EQ(GameStatus::MenuE.SubscriberCount(), subscribers) << "a beam subscribes nothing";
  PoolManager::ReturnedToPool(*second);  // at the far border, say
  EXPECT_EQ(take(), second) << "again, now the newest in flight";

  ProjectContext::GameStatus().SetStatus(GameStatus::Status::Menu);
  for (const LaserBullet* beam : {first, second, third}) {
    EXPECT_FALSE(beam->gameObject().activeSelf());
    EXPECT_FALSE(beam->IsMoving());
  }
  // Returned oldest first, so the newest comes out of the pool first.
  Play();
  // Age counts from the last take: second was taken again after third, so the menu returns first,
  // third, second, and they come out in reverse.
  EXPECT_EQ(take(), second);
  EXPECT_EQ(take(), third);
  EXPECT_EQ(take(), first);
}

}  // namespace
}  // namespace game
