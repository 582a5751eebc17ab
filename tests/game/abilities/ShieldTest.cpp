#include <gtest/gtest.h>

#include "game/abilities/AbilityShield.h"
#include "game/combat/Player.h"
#include "tests/game/combat/CombatFixture.h"

namespace game {
namespace {

// A shield up for 5 s and down for 10 s over a tank, with its bubble.
class ShieldTest : public CombatFixture {
 protected:
  ShieldTest() {
    player = characteristic->gameObject().AddComponent<Player>();
    bubble = world.CreateGameObject("Bubble");
    shield = Add<AbilityShield>("Shield", {{"shieldDuration", 5.0},
                                           {"gradeDelay", 10.0},
                                           {"_player", "Characteristic"},
                                           {"_shieldEffect", "Bubble"}});
  }

  // Seconds of play until the protection changes.
  double UntilChange(double limit = 30.0) {
    const bool start = player->isHasShield;
    double elapsed = 0.0;
    while (player->isHasShield == start && elapsed < limit) {
      Frames(1);
      elapsed += FRAME;
    }
    return elapsed;
  }

  Player* player = nullptr;
  engine::GameObject* bubble = nullptr;
  AbilityShield* shield = nullptr;
};

TEST_F(ShieldTest, UpForItsDurationDownForItsDelayAndAgain) {
  Play();
  EXPECT_TRUE(shield->CanUpgrade());
  shield->SetLevel(0);
  EXPECT_TRUE(player->isHasShield);
  EXPECT_TRUE(bubble->activeSelf());
  EXPECT_FALSE(shield->CanUpgrade()) << "not offered again while held";
  EXPECT_NEAR(UntilChange(), 5.0, 2 * FRAME);
  EXPECT_FALSE(bubble->activeSelf());
  EXPECT_NEAR(UntilChange(), 10.0, 2 * FRAME);
  EXPECT_NEAR(UntilChange(), 5.0, 2 * FRAME);

  shield->SetLevel(-1);
  EXPECT_FALSE(player->isHasShield);
  EXPECT_FALSE(bubble->activeSelf());
  EXPECT_TRUE(shield->CanUpgrade()) << "offered again in the next run";
}

TEST_F(ShieldTest, TheBubbleBlinksInTheLastSecondAndPausesStopTheClock) {
  Play();
  shield->SetLevel(0);
  Frames(120);
  Pause(true);
  Frames(300);  // five seconds in the pause menu
  Pause(false);
  EXPECT_TRUE(player->isHasShield);
  // 3.9 s left of 5 at 2 s: visible until 1.1 s remain, then hidden, shown, hidden, shown.
  std::vector<bool> seen;
  while (player->isHasShield) {
    Frames(1);
    if (seen.empty() || seen.back() != bubble->activeSelf()) seen.push_back(bubble->activeSelf());
  }
  const std::vector<bool> expected{true, false, true, false, true, false};
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace game
