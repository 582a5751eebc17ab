/*
 * Checks the damage and sweep rules on a bare boss body that has no guns or attack phases. The
 * fixture class writes crash and damage events into one list, so a test can compare which events
 * came and in what order. What the player would read is taken from the child objects named Number
 * and DamageNumber under the body. A test clears the lists itself when earlier hits would blur the
 * result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/bosses/BossFixture.h"

namespace game {
namespace {

class BossBaseTest : public BossFixture {
 protected:
  BossBaseTest() {
    onCrash = BossBase::OnCrashEvent.Subscribe([this](BossBase&) { events.push_back("crash"); });
    onDamage = BossBase::OnBossTakeDamage.Subscribe([this](double removed) {
      events.push_back("damage");
      removedHP.push_back(removed);
    });
  }

  std::string Number(const BareBoss& boss) const {
    return boss.gameObject()
        .transform()
        .Find("DamageNumber")
        ->gameObject()
        .GetComponent<FloatingText>()
        ->Value();
  }
  std::string Text(const BareBoss& boss) const {
    return boss.gameObject()
        .transform()
        .Find("Number")
        ->gameObject()
        .GetComponent<engine::WorldText>()
        ->text();
  }
  int NumberPlays(const BareBoss& boss) const {
    return boss.gameObject()
        .transform()
        .Find("DamageNumber")
        ->gameObject()
        .GetComponent<FeedbackPlayer>()
        ->PlayCount();
  }

  std::vector<std::string> events;
  std::vector<double> removedHP;
  // Declared after the lists, so C++ destroys the subscriptions before the lists their handlers
  // write to.
  engine::Subscription onCrash;
  engine::Subscription onDamage;
};

TEST_F(BossBaseTest, HitsShowTheirNumberAndTheBodyTheHitPointsLeft) {
  struct Case {
    double hp;
    double dmg;
    AbilityType ability;
    const char* number;  // the floating number's value
    double removed;
    const char* text;  // on the body afterwards
    int plays;
    bool dies;
  };
  // In the second row 200 − 37.8 leaves 162.2, shown on the body as 163, while the event carries
  // the exact 37.8. The laser row still sets the value 50, but the feedback is not played.
  const std::vector<Case> cases{
      {120.0, 500.0, AbilityType::None, "120", 120.0, "", 1, true},    // overkill
      {200.0, 37.8, AbilityType::None, "37", 37.8, "163", 1, false},   // down, text up
      {200.0, 50.0, AbilityType::Laser, "50", 50.0, "150", 0, false},  // marked: no number
  };
  for (const Case& c : cases) {
    events.clear();
    removedHP.clear();
    BareBoss* boss = AddBareBoss(c.hp);
    boss->TakeDamage(c.dmg, false, c.ability);
    EXPECT_EQ(Number(*boss), c.number) << c.dmg;
    ASSERT_EQ(removedHP.size(), 1u);
    EXPECT_DOUBLE_EQ(removedHP[0], c.removed);
    EXPECT_EQ(Text(*boss), c.text);
    EXPECT_EQ(NumberPlays(*boss), c.plays);
    EXPECT_EQ(boss->IsAlive(), !c.dies);
    if (c.dies) {
      EXPECT_EQ(events, (std::vector<std::string>{"crash", "damage"}))
          << "death runs inside the hit, before the number and the damage event";
    }
    // The next row adds another object named Boss and wires it by paths such as Boss/Number, so
    // this one has to be gone first.
    engine::Destroy(&boss->gameObject());
    world.Step(FRAME);
  }
}

TEST_F(BossBaseTest, AHitOnADeadBossOrANegativeHitChangesNothing) {
  BareBoss* boss = AddBareBoss(100.0);
  boss->TakeDamage(-5.0, false, AbilityType::None);
  EXPECT_EQ(boss->HP(), 100.0);
  EXPECT_TRUE(log.Contains("Mini boss take damage less 0!"));
  boss->TakeDamage(150.0, false, AbilityType::None);
  events.clear();
  boss->TakeDamage(10.0, false, AbilityType::None);
  EXPECT_TRUE(events.empty());
  // The single play belongs to the killing hit of 150; neither the negative hit nor the late one
  // adds to it.
  EXPECT_EQ(NumberPlays(*boss), 1);
}

TEST_F(BossBaseTest, TheSweepTurnsBackJustInsideTheFieldEdge) {
  BareBoss* boss = AddBareBoss(100.0);
  boss->SwitchState();  // RIGHT -> LEFT
  ASSERT_EQ(boss->CurrentMovingState(), BossBase::MovingState::LEFT);
  // Past the turning point of -4.49, so the body has no room left on its way to the left.
  boss->transform().SetPosition({-4.7f, 0.0f, 30.0f});
  boss->Land();
  Play();
  const float x = boss->transform().position().x;
  Frames(5);
  EXPECT_EQ(boss->transform().position().x, x) << "beyond the edge it stands";
  boss->SwitchState();
  EXPECT_FLOAT_EQ(boss->transform().position().x, -4.49f);
  EXPECT_EQ(boss->CurrentMovingState(), BossBase::MovingState::RIGHT);
  EXPECT_EQ(boss->X, -1.0f);
  Frames(5);
  EXPECT_GT(boss->transform().position().x, -4.49f) << "and sweeps back in";
}

}  // namespace
}  // namespace game
