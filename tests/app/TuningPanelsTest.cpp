// The tuning panels over the real game, driven through their fields as the overlay drives them.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/Culture.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/abilities/BossOnlyController.h"
#include "game/abilities/UISelectAbility.h"
#include "game/ads/PrivacyPolicy.h"
#include "game/bosses/BossGunsManager.h"
#include "game/bosses/MiniBoss.h"
#include "game/combat/PlayerCharacteristic.h"
#include "game/diagnostics/AdminMain.h"
#include "game/diagnostics/AdminPanel.h"
#include "game/diagnostics/ColorsTuningPanel.h"
#include "game/frame/ColorsAdminPanel.h"
#include "game/diagnostics/SharedPatterns.h"
#include "game/diagnostics/SlowmoToggler.h"
#include "game/diagnostics/TowerAdminPanel.h"
#include "game/diagnostics/TuningOverlay.h"
#include "game/diagnostics/WeaponAdminPanel.h"
#include "game/frame/ProjectContext.h"
#include "tests/support/TestSupport.h"

namespace app {
namespace {

using game::GunType;

// Drives a real GameSession on a temporary data folder and checks what the tuning fields do to the
// game behind them. A test calls Open() first, since it creates the session that every other
// helper reads. It then types into a panel with Enter(), which returns the text the field shows
// afterwards, and compares that with the storage, the shared patterns or the running scene.
// ErrorOf() tells whether the last text was refused. Input, culture and time scale are reached
// through static calls rather than through the session.
class TuningPanelsTest : public ::testing::Test {
 protected:
  void Open(bool debug, bool bossOnly = false) {
    // Consent given at an earlier start: no panel pauses the run.
    std::ofstream(data / "Preferences.json") << R"({"PrivacyPolicyAccept":1})";
    SessionSettings settings;
    settings.dataDir = data.path();
    settings.play = true;
    settings.debug = debug;
    settings.bossOnly = bossOnly;
    session = std::make_unique<GameSession>(settings);
    ASSERT_TRUE(session->Start());
    // At 60 frames a second, 600 steps give the start-up wait and the load ten seconds of game
    // time. The loop leaves early once the game scene is in.
    for (int i = 0; i < 600 && !session->gameSceneLoaded(); ++i) Step();
    ASSERT_TRUE(session->gameSceneLoaded());
    Step();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      session->Step(1.0f / 60.0f);
      // The input frame ends after the session's step, so a key pressed before Step() is still
      // fresh when the game reads it.
      engine::Input::EndFrame();
    }
  }
  template <class Panel>
  Panel& Find() const {
    Panel* panel = session->world().FindObjectOfType<Panel>();
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  // Types `text` into the field and ends the edit; the field's text afterwards.
  template <class Panel>
  std::string Enter(const std::string& field, const std::string& text) {
    Panel& panel = Find<Panel>();
    // True does not mean the value was taken: text that fails to parse also passes here, keeps the
    // old value and leaves its reason in ParseError().
    EXPECT_TRUE(panel.EditField(field, text)) << field;
    return panel.Setting(field)->Text();
  }
  template <class Panel>
  const std::string& ErrorOf(const std::string& field) const {
    // Empty after an edit that parsed, otherwise the reason it was refused.
    return Find<Panel>().Setting(field)->ParseError();
  }

  testing_support::TempFolder data;
  testing_support::LogCapture log;
  // Held for the whole test: the echo of log lines stays off while `log` still captures them.
  engine::Subscription mute = engine::Debug::MuteEcho();
  // Declared last and so destroyed first: the session shuts down while its data folder and the log
  // capture still exist.
  std::unique_ptr<GameSession> session;
};

TEST_F(TuningPanelsTest, TheOverlayOpensOnlyWithTheDevelopmentTools) {
  Open(false);
  EXPECT_EQ(session->world().FindObjectOfType<game::TuningOverlay>(), nullptr);
  engine::Input::PressKey(engine::KeyCode::F1);
  Step();
  engine::Input::ReleaseKey(engine::KeyCode::F1);
  Step();
  EXPECT_EQ(session->world().FindObjectOfType<game::AdminMain>(), nullptr);

  // The first session must be gone before Open() builds the next. Assigning over it would
  // construct the new one while the old still lived, both on the same folder.
  session.reset();
  Open(true);
  game::TuningOverlay& overlay = Find<game::TuningOverlay>();
  EXPECT_FALSE(overlay.IsOpen());
  engine::Input::PressKey(engine::KeyCode::F1);
  Step();
  EXPECT_TRUE(overlay.IsOpen());
  engine::Input::ReleaseKey(engine::KeyCode::F1);
  Step();
  // The DEBUG button closes it again.
  ASSERT_NE(overlay.DebugButton(), nullptr);
  // The overlay hands out a const button, and Click() needs a mutable one. The click takes effect
  // at once, with no Step() before the check.
  const_cast<engine::UIButton*>(overlay.DebugButton())->Click();
  EXPECT_FALSE(overlay.IsOpen());
}

TEST_F(TuningPanelsTest, ProgressFieldsClampAndKeepTheOldValueOnTextThatDoesNotParse) {
  Open(true);
  using game::AdminMain;
  // The order counts. Each out-of-range entry follows a good one, so Level 0 showing 1 is the
  // clamp and not the earlier 4 kept. The last row of each field is what the checks after the loop
  // expect in the game: level 1, power 0, health 2.
  const struct {
    const char* field;
    const char* typed;
    const char* shown;  // the field after the edit: the stored value
  } cases[] = {
      {"Level", "4", "4"},           {"Level", "0", "1"},        {"Level", "-7", "1"},
      {"Power level", "3", "3"},     {"Power level", "-3", "0"}, {"Health level", "2", "2"},
      {"Coins", "1250.5", "1250.5"},
  };
  for (const auto& edit : cases) {
    EXPECT_EQ(Enter<AdminMain>(edit.field, edit.typed), edit.shown)
        << edit.field << " " << edit.typed;
    EXPECT_EQ(ErrorOf<AdminMain>(edit.field), "");
  }
  EXPECT_EQ(game::ProjectContext::Storage().CurrentLevel(), 1);
  EXPECT_EQ(game::PlayerCharacteristic::Instance()->PowerLevel(), 0);
  EXPECT_EQ(game::PlayerCharacteristic::Instance()->HealthLevel(), 2);
  EXPECT_DOUBLE_EQ(game::ProjectContext::Storage().Coins(), 1250.5);

  // Letters, nothing, a number with a tail, a non-number and one too large for a 32-bit int. For
  // "2x" the value would read 2 even if the tail were ignored, so the error mark is what proves
  // the refusal.
  for (const char* bad : {"abc", "", "2x", "NaN", "99999999999"}) {
    EXPECT_EQ(Enter<AdminMain>("Health level", bad), "2") << bad;
    EXPECT_NE(ErrorOf<AdminMain>("Health level"), "") << bad << " is marked";
    EXPECT_EQ(game::PlayerCharacteristic::Instance()->HealthLevel(), 2);
  }
  EXPECT_TRUE(log.Contains("Tuning panel, Health level:"));
  // A good entry clears the mark.
  Enter<AdminMain>("Health level", "1");
  EXPECT_EQ(ErrorOf<AdminMain>("Health level"), "");
}

TEST_F(TuningPanelsTest, NumbersAreReadInTheDevicesCulture) {
  Open(true);
  engine::CultureInfo::SetCurrent(*engine::CultureInfo::Find("de-DE"));
  EXPECT_EQ(Enter<game::TowerAdminPanel>("firstTowerDelay", "0,25"), "0,25");
  EXPECT_FLOAT_EQ(game::SharedPattern(GunType::TOWER, 0)->fields().shotTimeDelay, 0.25f);
  // The point is a group separator there, not a decimal one.
  Enter<game::TowerAdminPanel>("firstTowerDelay", "0.5x");
  EXPECT_NE(ErrorOf<game::TowerAdminPanel>("firstTowerDelay"), "");
  EXPECT_FLOAT_EQ(game::SharedPattern(GunType::TOWER, 0)->fields().shotTimeDelay, 0.25f);
}

TEST_F(TuningPanelsTest, PatternFieldsFollowTheirOwnRules) {
  Open(true);
  engine::CultureInfo::SetCurrent(engine::CultureInfo::Invariant());
  // The second tower pattern turns the other way: 2 entered is -2 stored, and shown.
  EXPECT_EQ(Enter<game::TowerAdminPanel>("secondTowerRotationTime", "2"), "-2");
  EXPECT_FLOAT_EQ(game::SharedPattern(GunType::TOWER, 1)->fields().shootingRotationSpeed, -2.0f);
  // One speed for all three.
  Enter<game::TowerAdminPanel>("towerSpeedMultipleir", "1.25");
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(game::SharedPattern(GunType::TOWER, i)->fields().currentSpeed, 1.25f);
  }
  // The third gatling's speed is entered as a factor of the first's.
  Enter<game::WeaponAdminPanel>("gatlingSpeedMultipler", "10");
  // The factor multiplies the speed entered just before: 1.5 x 10 gives 15, and the first pattern
  // stays at 10.
  Enter<game::WeaponAdminPanel>("thirdSpeed", "1.5");
  EXPECT_FLOAT_EQ(game::SharedPattern(GunType::GATLING, 2)->fields().currentSpeed, 15.0f);
  EXPECT_FLOAT_EQ(game::SharedPattern(GunType::GATLING, 0)->fields().currentSpeed, 10.0f);
  // A spread is entered as its half-width.
  Enter<game::WeaponAdminPanel>("secondGatlingSpread", "12");
  EXPECT_EQ(game::SharedPattern(GunType::GATLING, 1)->fields().spreadV, glm::vec2(-12.0f, 12.0f));
  // The block style switch: one style on at a time, and blocks read its flags.
  const auto& styles = Find<game::ColorsTuningPanel>().Switches();
  ASSERT_EQ(styles.size(), 3u);
  styles[1].set(true);
  EXPECT_EQ(game::ColorsAdminPanel::Instance()->Style(), game::ColorsTag::CONTRASTCOLORS);
  EXPECT_TRUE(game::ColorsAdminPanel::Instance()->isColorText);
  EXPECT_FALSE(styles[0].get() || styles[2].get());
  // Slow motion and back.
  game::SlowmoToggler& slowmo = Find<game::SlowmoToggler>();
  slowmo.Switches().front().set(true);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);
  slowmo.Switches().front().set(false);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(TuningPanelsTest, ClearingAllDataClearsThePreferencesToo) {
  Open(true);
  // Set here so that the key surely exists before the clearing.
  engine::Preferences::SetInt(game::PrivacyPolicyData::ACCEPT, 1);
  Enter<game::AdminMain>("Level", "5");
  Enter<game::AdminMain>("Coins", "300");
  Find<game::AdminMain>().OnClearAllData();
  EXPECT_FALSE(engine::Preferences::HasKey(game::PrivacyPolicyData::ACCEPT));
  EXPECT_EQ(game::ProjectContext::Storage().CurrentLevel(), 1);
  EXPECT_DOUBLE_EQ(game::ProjectContext::Storage().Coins(), 0.0);
  // The field shows the reset level without a new edit.
  EXPECT_EQ(Find<game::AdminMain>().Setting("Level")->Text(), "1");
}

TEST_F(TuningPanelsTest, AnEditTakesEffectForTheNextMiniBossAndItsPattern) {
  Open(true, true);
  engine::CultureInfo::SetCurrent(engine::CultureInfo::Invariant());
  Enter<game::AdminPanel>("Mini-boss mSeconds", "0.75");
  Enter<game::WeaponAdminPanel>("gatlingSpeedMultipler", "3.5");
  // Three perks, then the gatling for the first mini-boss, picked on the panel's buttons.
  game::UISelectAbility* choice = game::UISelectAbility::Instance();
  // Counts picks, not frames: a frame without the panel only steps on. The limit on game time ends
  // the wait if the panel stops coming.
  for (int picks = 0; picks < 4;) {
    Step();
    if (choice->IsShown()) {
      choice->OnActivePowerUp(0);
      ++picks;
    }
    ASSERT_LT(session->world().clock().time, 60.0);
  }
  game::MiniBoss* fighting = nullptr;
  for (int i = 0; i < 600 && !fighting; ++i) {
    Step();
    std::vector<game::MiniBoss*> bodies;
    session->world().FindObjectsOfType(bodies);
    for (game::MiniBoss* body : bodies) {
      // Bodies that are not alive can be found too, so only a living one counts as the fight.
      if (body->IsAlive()) fighting = body;
    }
  }
  ASSERT_NE(fighting, nullptr);
  EXPECT_FLOAT_EQ(fighting->fields().mSeconds, 0.75f);
  // Its gun took a gatling pattern, which starts at the speed entered.
  Step(600);
  bool patternAtTheSpeed = false;
  for (size_t i = 0; i < 3; ++i) {
    // Any of the three will do, as the test does not fix which pattern the gun takes. This reads
    // the running speed, not the field that was edited, and 3.5 is exact in a float, so == holds.
    patternAtTheSpeed |= game::SharedPattern(GunType::GATLING, i)->currentSpeed() == 3.5f;
  }
  EXPECT_TRUE(patternAtTheSpeed);
}

TEST_F(TuningPanelsTest, TheSceneSwitchTakesTheGameToTheBossOnlySceneAndBack) {
  Open(true);
  const std::vector<std::string> scenes{"BossOnly", "Game"};
  for (const std::string& expected : scenes) {
    // One action serves both directions: from the game scene it leads to BossOnly, and from there
    // back to Game.
    const auto& actions = Find<game::AdminPanel>().Actions();
    ASSERT_EQ(actions.size(), 1u);
    actions.front().run();
    // The action only starts the switch, so the frames run until the expected scene is active.
    for (int i = 0; i < 600 && session->world().scenes().activeSceneName() != expected; ++i) Step();
    EXPECT_EQ(session->world().scenes().activeSceneName(), expected);
    EXPECT_EQ(session->world().FindObjectOfType<game::BossOnlyController>() != nullptr,
              expected == "BossOnly");
    // The panels stay over every scene.
    EXPECT_NE(session->world().FindObjectOfType<game::AdminPanel>(), nullptr);
  }
}

}  // namespace
}  // namespace app
