// The lose panel on the real game, through taps: who is offered a continue, the countdown that
// holds the replay button back, the continue through a rewarded video (once per level), the
// label while the video loads, and the coins of a continued level.

#include <gtest/gtest.h>

#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/abilities/AbilityForwardShoot.h"
#include "game/battlefield/Block.h"
#include "game/battlefield/Generator.h"
#include "game/combat/DamageSource.h"
#include "game/combat/Player.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UIContinueButton.h"
#include "game/ui/UILose.h"
#include "game/ui/UIManager.h"
#include "tests/app/ScreensFixture.h"

namespace app {
namespace {

class LoseScreenTest : public ScreensFixture {
 public:
  // The main gun at `level`: it counts level + 1 perk levels.
  void GunLevel(int level) {
    player()->gameObject().GetComponentInChildren<game::AbilityForwardShoot>(true)->SetLevel(level);
  }

  // Gives an empty text when the button is not on the screen, so a comparison fails instead of
  // following a null pointer.
  std::string ContinueLabel() const {
    const engine::UIButton* button = Find("ContinueButton");
    return button ? game::kit::LabelOf(*button)->text() : "";
  }
  // Needs the lose panel to be present, so call it after Lose().
  float Countdown() const {
    auto* lose = session->world().FindObjectOfType<game::UILose>();
    return lose->fields()._continueHideElement->fillAmount();
  }
};

TEST_F(LoseScreenTest, ContinueIsOfferedFromThreePerkLevelsWithTheReplayHeldBack) {
  struct Case {
    int gunLevel;
    bool offered;
  };
  // Gun level 1 makes two perk levels, one short of the offer, and level 2 makes three. Both cases
  // run in one session, so each has to end in the menu, where the next one finds the start button.
  for (const Case c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.gunLevel);
    Tap("StartButton");
    GunLevel(c.gunLevel);
    ASSERT_EQ(player()->CountAbilityActive(), c.gunLevel + 1);
    Lose();
    EXPECT_EQ(Shows("ContinueButton"), c.offered);
    EXPECT_EQ(Shows("ReplayButton"), !c.offered) << "the replay comes at once without an offer";
    if (c.offered) {
      EXPECT_EQ(ContinueLabel(), "CONTINUE");
      Seconds(2.5f);
      // Lose() returns about 0.1 s after the panel appears, so 2.5 s more makes 2.6 s, and 2.6 / 5
      // = 0.52. The fill grows with the time waited; a shrinking one would be near 0.48, outside
      // the tolerance.
      EXPECT_NEAR(Countdown(), 0.52f, 0.01f) << "2.6 s of the 5 s wait since the panel came";
      EXPECT_FALSE(Shows("ReplayButton"));
      // This brings the wait to about 5.1 s, just past its end, where the fill is back at 0.
      Seconds(2.5f);
      EXPECT_TRUE(Shows("ReplayButton"));
      EXPECT_TRUE(Shows("ContinueButton")) << "the offer stays";
      EXPECT_FLOAT_EQ(Countdown(), 0.0f);
    }
    Tap("ReplayButton");
    for (int i = 0; i < 600 && status() != Status::Menu; ++i) Step();  // through the interstitial
    EXPECT_EQ(status(), Status::Menu);
  }
}

TEST_F(LoseScreenTest, AContinueRevivesOncePerLevelAndTheLevelIsCreditedOnce) {
  Tap("StartButton");
  GunLevel(2);
  // Damage dealt before the loss, worth 100 coins at ten damage a coin, gives the continue
  // something to preserve.
  game::Block::OnTakeDamageEvent.Raise(1000.0);
  Lose();
  Tap("ContinueButton");
  // The rewarded video plays, and the continue comes the frame after its reward.
  for (int i = 0; i < 60 * 40 && status() != Status::Play; ++i) Step();
  ASSERT_EQ(status(), Status::Play);
  EXPECT_FALSE(paused());
  EXPECT_EQ(player()->HP(), player()->MaxHP());
  EXPECT_GE(game::UIManager::Instance()->playerTakenDamage(), 1000.0) << "the level's coins are kept";
  EXPECT_FLOAT_EQ(session->world().FindObjectOfType<game::UILose>(true)->CountContinue(), 1.0f);

  game::Block::OnTakeDamageEvent.Raise(500.0);
  Lose();
  EXPECT_FALSE(Shows("ContinueButton")) << "one continue per level";
  // Both amounts are read before the replay, since the return to the menu credits the level's
  // damage and clears it.
  const double earned = game::UIManager::Instance()->playerTakenDamage() / 10.0;
  const double before = game::ProjectContext::Storage().Coins();
  Tap("ReplayButton");
  for (int i = 0; i < 600 && status() != Status::Menu; ++i) Step();
  ASSERT_EQ(status(), Status::Menu);
  EXPECT_DOUBLE_EQ(game::ProjectContext::Storage().Coins(), before + earned);

  // A new level offers it again.
  if (Shows("CloseButton", "UpgradePopup")) Tap("CloseButton", "UpgradePopup");  // coins to spend
  Tap("StartButton");
  GunLevel(2);
  Lose();
  EXPECT_TRUE(Shows("ContinueButton"));
  // This level was lost but never left through the menu, so closing now must add nothing to the
  // saved balance. The file is read only after the session has ended.
  Close();
  EXPECT_DOUBLE_EQ(SavedCoins(), before + earned) << "the level before, credited once";
}

TEST_F(LoseScreenTest, APressWhileTheVideoLoadsWaitsAndShowsItOnceLoaded) {
  // The ad faults are read when a session opens, so the one started by SetUp has to be closed and
  // opened again.
  Close();
  adFaults.slowLoad = true;
  Open();
  Tap("StartButton");
  GunLevel(2);
  Lose();
  Tap("ContinueButton");
  EXPECT_EQ(ContinueLabel(), "LOADING...");
  auto* button = Find("ContinueButton")->GetComponent<game::UIContinueButton>();
  EXPECT_TRUE(button->isWaitLoading());
  Tap("ContinueButton");  // ignored while loading
  EXPECT_EQ(ContinueLabel(), "LOADING...");
  // Up to 90 seconds of frames leave room for the slow load and the video; the loop ends as soon
  // as play resumes.
  for (int i = 0; i < 60 * 90 && status() != Status::Play; ++i) Step();
  EXPECT_EQ(status(), Status::Play) << "the video came by itself and its reward continued";
}

// With no ad service at all the offer shows that it has no video at once: a disabled secondary
// button, the replay there at once as the primary choice with no countdown, and the autopilot
// replays.
TEST_F(LoseScreenTest, WithNoAdServiceTheOfferHasNoVideoAndTheReplayComesFirst) {
  Close();
  adFaults.initNever = true;
  SessionSettings settings;
  settings.dataDir = data.path();
  settings.ads = adFaults;
  session = std::make_unique<GameSession>(settings);
  ASSERT_TRUE(session->Start());
  for (int i = 0; i < 600 && !session->gameSceneLoaded(); ++i) Step();
  ASSERT_TRUE(session->gameSceneLoaded());
  Seconds(3.0f);  // long past the service's usual start
  Tap("StartButton");
  GunLevel(2);
  Lose();
  engine::UIButton* resume = Find("ContinueButton");
  ASSERT_NE(resume, nullptr);
  EXPECT_EQ(ContinueLabel(), "NO VIDEO NOW");
  EXPECT_FALSE(resume->interactable());
  EXPECT_EQ(resume->GetComponent<engine::UIImage>()->color(), game::kit::SECONDARY);
  engine::UIButton* replay = Find("ReplayButton");
  ASSERT_NE(replay, nullptr) << "no countdown without a video";
  EXPECT_EQ(replay->GetComponent<engine::UIImage>()->color(), game::kit::PRIMARY);
  EXPECT_FALSE(session->world().FindObjectOfType<game::UILose>()->fields()._continueHideElement->gameObject().activeSelf());
  Tap("ContinueButton");
  EXPECT_EQ(status(), Status::Lose) << "a disabled button does nothing";
  EXPECT_EQ(ChooseScreenButton(session->world()), replay) << "the autopilot replays";
  TapAt(ButtonPoint(*replay));
  for (int i = 0; i < 600 && status() != Status::Menu; ++i) Step();
  EXPECT_EQ(status(), Status::Menu);
}

// The panel says what ended the run, by the source of the last hit, and how far it came.
TEST_F(LoseScreenTest, ThePanelSaysWhatEndedTheRunAndHowFarItCame) {
  struct Case {
    game::DamageSource source;
    const char* reason;
  };
  for (const Case c : {Case{game::DamageSource::Block, "Rammed by a block"},
                       Case{game::DamageSource::Rocket, "Hit by the boss's rockets"}}) {
    SCOPED_TRACE(c.reason);
    Tap("StartButton");
    for (int passed = 1; passed <= 3; ++passed) game::Generator::OnPlayerReachFigure.Raise(passed);
    {
      const game::DamageSourceScope scope(c.source);
      Lose();
    }
    const game::UILose::Fields& fields = session->world().FindObjectOfType<game::UILose>()->fields();
    EXPECT_EQ(fields._reasonText->text(), c.reason);
    EXPECT_EQ(fields._progressText->text(), "Stage 1 \xC2\xB7 3 formations passed")
        << "the count starts again with every level";
    Tap("ReplayButton");
    for (int i = 0; i < 600 && status() != Status::Menu; ++i) Step();
    ASSERT_EQ(status(), Status::Menu);
    if (Shows("CloseButton", "UpgradePopup")) Tap("CloseButton", "UpgradePopup");
  }
}

TEST_F(LoseScreenTest, ReplayPressedTwiceGoesToTheMenuOnce) {
  // Counts the menu events, because a second return to the menu would leave the same final status
  // and go unnoticed.
  int menus = 0;
  const engine::Subscription onMenu = game::GameStatus::MenuE.Subscribe([&menus] { ++menus; });
  Tap("StartButton");
  Lose();
  Tap("ReplayButton");
  // The first tap may already have taken the button away, and Tap fails on a missing one.
  if (Shows("ReplayButton")) Tap("ReplayButton");
  for (int i = 0; i < 600 && status() != Status::Menu; ++i) Step();
  // Half a second more gives a late second transition time to show in the count.
  Step(30);
  EXPECT_EQ(status(), Status::Menu);
  EXPECT_EQ(menus, 1);
}

TEST_F(LoseScreenTest, LeavePressedTwiceWhileTheInterstitialShowsLeavesOnce) {
  int menus = 0;
  const engine::Subscription onMenu = game::GameStatus::MenuE.Subscribe([&menus] { ++menus; });
  Seconds(11.0f);  // past the spacing of interstitials
  Tap("StartButton");
  Tap("PauseButton");
  engine::UIButton* leave = Find("LeaveButton");
  ASSERT_NE(leave, nullptr);
  // Direct clicks put both presses in the same frame, whereas Tap steps two frames for each press.
  leave->Click();
  leave->Click();
  for (int i = 0; i < 600 && status() != Status::Menu; ++i) Step();
  Step(30);
  EXPECT_EQ(status(), Status::Menu);
  EXPECT_EQ(menus, 1);
  // The level was left from the pause menu, so the pause must be lifted on the way out.
  EXPECT_FALSE(paused());
}

}  // namespace
}  // namespace app
