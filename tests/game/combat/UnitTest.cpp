/*
 * Checks the hit point rules of a unit: spawning, damage, death, healing and what the health bar,
 * the text and the damage events show of them. The fixture wires a unit to its bar, text and
 * feedbacks before activating it. Spawn starts a life and TakeDamage acts at once, but a dead
 * unit's bar hides a moment later, so the tests on death also step the world. Damage arrives
 * through two events, one on the unit and one static, recorded in separate lists for comparison.
 */
#include "game/combat/Unit.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/World.h"
#include "tests/game/combat/ComponentFields.h"
#include "tests/support/TestSupport.h"

namespace game {
namespace {

// The using lines make these members of Unit public, so the tests can call them directly.
class TestUnit : public Unit {
 public:
  using Unit::_heal;
  using Unit::_increaseMaxHP;
  using Unit::IncreaseHP;
  using Unit::Spawn;

  int deaths = 0;
  double hpAtDeath = 0.0;

 protected:
  void Dead() override {
    ++deaths;
    // Keeps the hit points as they are during the call, so a test can tell that they were already
    // lowered when Dead ran.
    hpAtDeath = HP();
  }
};

// A unit with a health bar (a back and a fill piece) and a hit feedback, wired as content does.
class UnitTest : public ::testing::Test {
 protected:
  UnitTest() {
    engine::GameObject* root = world.CreateGameObject("Unit");
    root->transform().SetPosition({1.0f, 0.0f, 8.0f});
    root->SetActive(false);
    engine::GameObject* barObject = world.CreateGameObject("Bar", &root->transform());
    engine::GameObject* fill = world.CreateGameObject("Fill", &barObject->transform());
    // The width of 2.0 is the full bar that FillWidth is measured against: a progress of 0.75
    // shows as 1.5.
    fill->transform().SetLocalScale({2.0f, 0.2f, 1.0f});
    bar = barObject->AddComponent<HealthBar>();
    Load(*bar, {{"_bar", "Unit/Bar"}, {"_fill", "Unit/Bar/Fill"}});
    hit = world.CreateGameObject("Hit", &root->transform())->AddComponent<FeedbackPlayer>();
    other = world.CreateGameObject("Other", &root->transform())->AddComponent<FeedbackPlayer>();
    text = world.CreateGameObject("Text", &root->transform())->AddComponent<engine::WorldText>();
    unit = root->AddComponent<TestUnit>();
    // Comes after the bar, text and feedbacks exist, since the paths have to lead to them. Hit is
    // both the damage feedback and in the general list; Other is only in the list, so it is
    // initialised but not played by a hit.
    Load(*unit, {{"_healthBar", "Unit/Bar"},
                 {"_healthTextBar", "Unit/Text"},
                 {"_feedbacksTakeDamage", "Unit/Hit"},
                 {"_feedbacks", {"Unit/Hit", "Unit/Other"}}});
    root->SetActive(true);
    reported = unit->TakeDamageEvent.Subscribe([this](double dmg) { unitReports.push_back(dmg); });
    // A static event shared by units, hence the check of the sender.
    reportedAll = Unit::UnitTakeDamageEvent.Subscribe([this](Unit& from, double dmg) {
      EXPECT_EQ(&from, unit);
      allReports.push_back(dmg);
    });
  }

  void Load(engine::Component& component, const nlohmann::json& fields) {
    testing_support::ReadFields(component, fields);
  }

  void Seconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product just below a whole number loses none:
    // 0.05 s gives 3 frames, 0.1 s gives 6.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) world.Step(1.0f / 60.0f);
  }
  float FillWidth() const { return world.Find("Unit/Bar/Fill")->transform().localScale().x; }

  testing_support::LogCapture log;
  engine::World world;
  HealthBar* bar = nullptr;
  FeedbackPlayer* hit = nullptr;
  FeedbackPlayer* other = nullptr;
  engine::WorldText* text = nullptr;
  TestUnit* unit = nullptr;
  std::vector<double> unitReports;
  std::vector<double> allReports;
  engine::Subscription reported;
  engine::Subscription reportedAll;
};

TEST_F(UnitTest, CreationInitialisesTheBarAndEveryFeedback) {
  // No Spawn has run, so activating the unit is enough to initialise them.
  EXPECT_TRUE(hit->IsInitialized());
  EXPECT_TRUE(other->IsInitialized());
}

TEST_F(UnitTest, SpawnRoundsUpAndShowsAFullBar) {
  // Hidden first, so that the bar being shown below is the work of Spawn.
  bar->HideBar(0.0f);
  unit->Spawn(99.2);
  EXPECT_EQ(unit->HP(), 100.0);
  EXPECT_EQ(unit->MaxHP(), 100.0);
  EXPECT_TRUE(unit->isLife());
  EXPECT_TRUE(bar->IsShown());
  EXPECT_TRUE(world.Find("Unit/Bar")->activeSelf());
  EXPECT_EQ(bar->Progress(), 1.0f);
  EXPECT_EQ(FillWidth(), 2.0f);
  EXPECT_EQ(text->text(), "100");
}

TEST_F(UnitTest, AHitLowersTheBarPlaysTheFeedbackAndReportsTheDamage) {
  unit->Spawn(1200.0);
  unit->TakeDamage(300.0, false, AbilityType::None);
  EXPECT_EQ(unit->HP(), 900.0);
  EXPECT_EQ(bar->Progress(), 0.75f);
  EXPECT_EQ(FillWidth(), 1.5f);
  EXPECT_EQ(text->text(), "900");
  EXPECT_EQ(hit->PlayCount(), 1);
  EXPECT_EQ(hit->LastPosition(), glm::vec3(1.0f, 0.0f, 8.0f));
  EXPECT_EQ(hit->LastIntensity(), 1.0f);
  EXPECT_EQ(other->PlayCount(), 0);
  // 899.6 is left and still reads 900; after 0.6 more it reads 899. Only the text is rounded, as
  // the events report 0.4 and 0.6 unchanged.
  unit->TakeDamage(0.4, true, AbilityType::CritS);  // marks change nothing in the base rule
  EXPECT_EQ(text->text(), "900") << "rounded up";
  unit->TakeDamage(0.6, false, AbilityType::Laser);
  EXPECT_EQ(text->text(), "899");
  EXPECT_EQ(unitReports, (std::vector<double>{300.0, 0.4, 0.6}));
  EXPECT_EQ(allReports, unitReports);
  EXPECT_EQ(unit->deaths, 0);
}

TEST_F(UnitTest, KillingHitReportsWhatWasLeftAndDiesOnce) {
  unit->Spawn(120.0);
  unit->TakeDamage(500.0, false, AbilityType::None);
  EXPECT_EQ(unit->deaths, 1);
  // The hit points are not stopped at zero: 120 − 500 = −380. The events report only the 120 that
  // were there to take.
  EXPECT_EQ(unit->hpAtDeath, -380.0) << "Dead runs inside the hit";
  EXPECT_FALSE(unit->isLife());
  EXPECT_EQ(text->text(), "");
  EXPECT_EQ(unitReports, (std::vector<double>{120.0}));
  EXPECT_EQ(allReports, (std::vector<double>{120.0}));
  EXPECT_TRUE(bar->IsShown()) << "the bar stays for a moment";
  // The hide is due between 0.05 s and 0.15 s after death.
  Seconds(0.05f);
  EXPECT_TRUE(bar->IsShown());
  Seconds(0.1f);
  EXPECT_FALSE(bar->IsShown());
  EXPECT_FALSE(world.Find("Unit/Bar")->activeSelf());

  // A hit on a dead unit changes nothing: no further loss, death, report or feedback.
  unit->TakeDamage(10.0, false, AbilityType::None);
  EXPECT_EQ(unit->HP(), -380.0);
  EXPECT_EQ(unit->deaths, 1);
  EXPECT_EQ(unitReports.size(), 1u);
  EXPECT_EQ(allReports.size(), 1u);
  EXPECT_EQ(hit->PlayCount(), 1);
}

TEST_F(UnitTest, ExactlyZeroIsDeadUntilTheNextSpawn) {
  unit->Spawn(50.0);
  unit->TakeDamage(50.0, false, AbilityType::None);
  EXPECT_EQ(unit->deaths, 1);
  EXPECT_FALSE(unit->isLife());
  EXPECT_EQ(unitReports, (std::vector<double>{50.0}));
  unit->TakeDamage(1.0, false, AbilityType::None);
  EXPECT_EQ(unit->HP(), 0.0);

  // The hide from the death above is still pending, and the 0.2 s below run past its time, so
  // Spawn has to call it off.
  unit->Spawn(30.0);  // at once, before the dead bar's hide is due
  Seconds(0.2f);
  EXPECT_TRUE(bar->IsShown()) << "a new life keeps its bar";
  unit->TakeDamage(10.0, false, AbilityType::None);
  EXPECT_EQ(unit->HP(), 20.0);
}

TEST_F(UnitTest, NegativeDamageIsRefusedWithAWarning) {
  unit->Spawn(100.0);
  unit->TakeDamage(-5.0, false, AbilityType::None);
  EXPECT_EQ(unit->HP(), 100.0);
  EXPECT_EQ(log.Messages(engine::LogType::Warning),
            (std::vector<std::string>{"Block take damage less 0!"}));
  EXPECT_TRUE(unitReports.empty());
  EXPECT_EQ(hit->PlayCount(), 0);
}

TEST_F(UnitTest, HealingAndGrowingTheMaximum) {
  unit->Spawn(120.0);
  unit->TakeDamage(70.0, false, AbilityType::None);
  // The argument is a percentage of the maximum: 30 % of 120 is 36, added to the 50 left. In the
  // second life 100 + 36 would pass 120 and is cut there.
  unit->_heal(30.0f);
  EXPECT_EQ(unit->HP(), 86.0) << "ceil(36) added";
  unit->Spawn(120.0);
  unit->TakeDamage(20.0, false, AbilityType::None);
  unit->_heal(30.0f);
  EXPECT_EQ(unit->HP(), 120.0) << "never past the maximum";

  unit->Spawn(10.0);
  unit->TakeDamage(3.0, false, AbilityType::None);
  // The maximum grows by half from 10 to 15 and the hit points along with it: 7 × 1.5 = 10.5,
  // rounded up to 11.
  unit->_increaseMaxHP(50.0f);
  EXPECT_EQ(unit->HP(), 11.0);
  EXPECT_EQ(unit->MaxHP(), 15.0);

  // 11 is below the maximum of 15, so the full 10 is added and the result may pass it; at 21 the
  // next call does nothing. The bar stops at 1 although 21 / 15 is more.
  unit->IncreaseHP(10.0);
  EXPECT_EQ(unit->HP(), 21.0) << "no clamp while below the maximum";
  unit->IncreaseHP(10.0);
  EXPECT_EQ(unit->HP(), 21.0) << "nothing at or above it";
  EXPECT_EQ(text->text(), "21");
  EXPECT_EQ(bar->Progress(), 1.0f);
}

TEST_F(UnitTest, FeedbackPointFallsBackToTheUnit) {
  EXPECT_EQ(unit->FeedbackPoition(), glm::vec3(1.0f, 0.0f, 8.0f));
  engine::GameObject* anchor = world.CreateGameObject("Anchor", &unit->transform());
  anchor->transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
  // Loads this one field onto the live unit; the anchor's local height of 2 is added to the unit's
  // position of (1, 0, 8).
  Load(*unit, {{"FeedbackPoition", "Unit/Anchor"}});
  EXPECT_EQ(unit->FeedbackPoition(), glm::vec3(1.0f, 2.0f, 8.0f));
}

}  // namespace
}  // namespace game
