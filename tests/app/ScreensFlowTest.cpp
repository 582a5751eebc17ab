// The screens around a level, played through taps and the back key on the real game: the way
// from the menu to a won level and back, the coins of every way out of a level as the saved file
// holds them, the pause menu and the focus, the shop and the settings.

#include <algorithm>

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/abilities/AbilityForwardShoot.h"
#include "game/abilities/UISelectAbility.h"
#include "game/battlefield/Block.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerCharacteristic.h"
#include "game/frame/BinarySaverData.h"
#include "game/frame/NumberFormatter.h"
#include "game/ui/DragHint.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMenu.h"
#include "game/ui/UIPause.h"
#include "game/ui/UIToggle.h"
#include "tests/app/ScreensFixture.h"

namespace app {
namespace {

using ScreensFlowTest = ScreensFixture;

// The level is won as the level manager declares it when its last boss dies.
void WinLevel() {
  game::ProjectContext::GameStatus().SetStatus(game::GameStatus::Status::Win);
  game::ProjectContext::PauseManager().SetPaused(true);
}

TEST_F(ScreensFlowTest, FromTheMenuThroughAWonLevelBackToTheMenuByTapsAlone) {
  EXPECT_EQ(status(), Status::Menu);
  EXPECT_TRUE(Shows("StartButton"));
  EXPECT_FALSE(Shows("UpgradeButton")) << "no shop before the first level was started";
  EXPECT_FALSE(Shows("PauseButton"));

  Tap("StartButton");
  EXPECT_EQ(status(), Status::Play);
  EXPECT_FALSE(Shows("StartButton"));
  EXPECT_TRUE(Shows("PauseButton"));
  Seconds(8.0f);  // the tank drives and shoots
  const double damage = game::UIManager::Instance()->playerTakenDamage();
  EXPECT_GT(damage, 0.0);

  WinLevel();
  Step();
  EXPECT_TRUE(Shows("NextButton"));
  EXPECT_FALSE(Shows("PauseButton"));
  const double earned = game::UIManager::Instance()->playerTakenDamage() / 10.0;
  Tap("NextButton");
  EXPECT_EQ(status(), Status::Menu);
  EXPECT_FALSE(paused());
  EXPECT_TRUE(Shows("StartButton"));
  EXPECT_TRUE(Shows("UpgradeButton"));
  Close();
  EXPECT_EQ(SavedLevel(), 2);
  EXPECT_DOUBLE_EQ(SavedCoins(), earned);
  EXPECT_TRUE(log.Errors().empty() || log.Errors().front().rfind("SaverData", 0) == 0);
}

// The panels change in the frame after the win, not in the busy frame the boss dies in; a status
// that moves on before then leaves no win panel over the screen it moved to.
TEST_F(ScreensFlowTest, TheWinPanelShowsFromTheFrameAfterTheWinWhileTheLevelStaysWon) {
  Tap("StartButton");
  WinLevel();
  EXPECT_FALSE(Shows("NextButton")) << "not in the frame of the win";
  Step();
  EXPECT_TRUE(Shows("NextButton"));
  EXPECT_FALSE(Shows("PauseButton"));
  Tap("NextButton");

  Tap("StartButton");
  WinLevel();
  game::ProjectContext::PauseManager().SetPaused(false);
  game::ProjectContext::GameStatus().SetStatus(Status::Menu);
  Step();
  Step();
  EXPECT_FALSE(Shows("NextButton"));
  EXPECT_TRUE(Shows("StartButton"));
}

TEST_F(ScreensFlowTest, DamageShowsAsCoinsInPlayAndIsCreditedOnReturn) {
  Tap("StartButton");
  Tap("PauseButton");  // nothing moves while paused, so the damage is exactly what is dealt
  // Hits of one frame (an explosion's) show together at its end.
  for (const double damage : {1000.0, 200.0, 34.0}) game::Block::OnTakeDamageEvent.Raise(damage);
  Step();
  std::vector<engine::UIText*> texts;
  const engine::UIButton* pause = Find("PauseButton");
  ASSERT_NE(pause, nullptr);
  const engine::GameObject* coins = nullptr;
  for (const engine::Transform* child : pause->transform().parent()->children()) {
    if (child->gameObject().name() == "Coins") coins = &child->gameObject();
  }
  ASSERT_NE(coins, nullptr);
  coins->GetComponentsInChildren(texts);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text(), game::NumberFormatter::ToKMB(123.4));
  game::Block::OnTakeDamageEvent.Raise(10000.0);
  Step();
  EXPECT_EQ(texts[0]->text(), game::NumberFormatter::ToKMB(1123.4)) << "the next frame's hit adds";
  Tap("LeaveButton");
  EXPECT_EQ(status(), Status::Menu);
  Close();
  EXPECT_DOUBLE_EQ(SavedCoins(), 1123.4);
}

// Every way out of a level leaves the balance with the level's coins exactly once; a quit in the
// middle of a level leaves the balance as it was.
TEST_F(ScreensFlowTest, EveryWayOutOfALevelCreditsItsCoinsOnce) {
  struct Way {
    const char* name;
    void (*leave)(ScreensFlowTest&);
    bool credited;
  };
  const Way ways[] = {
      {"a loss and replay",
       [](ScreensFlowTest& t) {
         t.DestroyTank();
         t.Seconds(1.2f);
         t.Tap("ReplayButton");
       },
       true},
      {"a win", [](ScreensFlowTest& t) { WinLevel(); t.Step(); t.Tap("NextButton"); }, true},
      {"leaving through the pause menu",
       [](ScreensFlowTest& t) {
         t.Tap("PauseButton");
         t.Tap("LeaveButton");
       },
       true},
      {"a quit mid-level", [](ScreensFlowTest&) {}, false},
  };
  double balance = 0.0;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Tap("StartButton");
    ASSERT_EQ(status(), Status::Play);
    Seconds(4.0f);
    game::Block::OnTakeDamageEvent.Raise(500.0);
    way.leave(*this);
    const double earned = game::UIManager::Instance()->playerTakenDamage() / 10.0;
    if (way.credited) {
      EXPECT_EQ(status(), Status::Menu);
      EXPECT_DOUBLE_EQ(earned, 0.0) << "credited and cleared";
    }
    const double shown = game::ProjectContext::Storage().Coins();
    Close();
    EXPECT_EQ(SavedCoins(), shown) << "what the menu shows is what is saved";
    if (way.credited) {
      EXPECT_GE(shown, balance + 50.0);
    } else {
      EXPECT_EQ(shown, balance) << "the coins of an unfinished level are not credited";
    }
    balance = shown;
    Open();
  }
}

TEST_F(ScreensFlowTest, TheLosePanelComesOneSecondAfterTheLoss) {
  Tap("StartButton");
  DestroyTank();
  EXPECT_EQ(status(), Status::Lose);
  Seconds(0.95f);
  EXPECT_FALSE(Shows("ReplayButton"));
  Seconds(0.1f);
  EXPECT_TRUE(Shows("ReplayButton"));
}

// The back key walked through every screen: it closes what is on top, leaves the lose and win
// panels the way their way-out button does, opens the pause menu only in play, and does nothing
// in the bare menu, over a perk choice or while an ad plays; a continue after it is live play.
TEST_F(ScreensFlowTest, TheBackKeyActsOnEveryScreenAsItsWayBack) {
  // The menu, nothing open: nothing happens.
  Back();
  EXPECT_EQ(status(), Status::Menu);
  EXPECT_FALSE(paused());
  EXPECT_FALSE(Shows("ResumeButton")) << "no pause menu over the menu";
  EXPECT_TRUE(Shows("StartButton"));

  // The consent: its document view closes back to it, and it stays until answered.
  game::PrivacyPolicy::Show({});
  Tap("TermsButton");
  ASSERT_TRUE(game::PrivacyPolicy::Instance()->IsDocumentShown());
  Back();
  EXPECT_FALSE(game::PrivacyPolicy::Instance()->IsDocumentShown());
  EXPECT_TRUE(game::PrivacyPolicy::IsShow());
  Back();
  EXPECT_TRUE(game::PrivacyPolicy::IsShow()) << "answered by its button alone";
  Tap("AcceptButton");
  ASSERT_FALSE(game::PrivacyPolicy::IsShow());

  // Play: the pause menu opens; over it the settings close first, then the pause menu resumes.
  Tap("StartButton");
  Back();
  EXPECT_TRUE(paused());
  EXPECT_TRUE(Shows("ResumeButton"));
  Tap("SettingsButton", "Pause");
  Back();
  EXPECT_FALSE(Shows("CloseButton", "Settings"));
  EXPECT_TRUE(Shows("ResumeButton"));
  Back();
  EXPECT_FALSE(paused());
  EXPECT_FALSE(Shows("ResumeButton"));
  EXPECT_EQ(status(), Status::Play);

  // A perk choice waits for its pick.
  game::UISelectAbility::ShowPanel(false);
  for (int i = 0; i < 120 && !game::UISelectAbility::Instance()->IsShown(); ++i) Step();
  ASSERT_TRUE(game::UISelectAbility::Instance()->IsShown());
  Back();
  EXPECT_TRUE(game::UISelectAbility::Instance()->IsShown());
  EXPECT_FALSE(Shows("ResumeButton"));
  game::UISelectAbility::Instance()->OnActivePowerUp(0);
  Step();
  ASSERT_FALSE(paused());

  // Lose with a continue on offer: nothing while the countdown holds the replay back; the ad of
  // the continue takes no back key; the continue comes back to play, unpaused.
  // The main gun at level 2: three perk levels, enough for the offer.
  session->world().FindObjectOfType<game::Player>()->gameObject()
      .GetComponentInChildren<game::AbilityForwardShoot>(true)->SetLevel(2);
  DestroyTank();
  Seconds(1.1f);
  ASSERT_TRUE(Shows("ContinueButton"));
  Back();
  EXPECT_EQ(status(), Status::Lose);
  EXPECT_FALSE(paused());
  EXPECT_FALSE(Shows("ResumeButton")) << "no pause menu over the lose panel";
  EXPECT_TRUE(Shows("ContinueButton"));
  Tap("ContinueButton");
  for (int i = 0; i < 60 * 10 && !game::Advertising::IsShowAdvertising(); ++i) Step();  // it loads
  ASSERT_TRUE(game::Advertising::IsShowAdvertising());
  Back();
  EXPECT_FALSE(Shows("ResumeButton")) << "no pause menu under the video";
  for (int i = 0; i < 60 * 40 && status() != Status::Play; ++i) Step();
  ASSERT_EQ(status(), Status::Play);
  EXPECT_FALSE(paused());
  EXPECT_FALSE(Shows("ResumeButton"));

  // Lose with the replay shown: the back key replays.
  DestroyTank();
  Seconds(1.1f);
  ASSERT_TRUE(Shows("ReplayButton"));
  Back();
  for (int i = 0; i < 600 && status() != Status::Menu; ++i) Step();  // through the interstitial
  EXPECT_EQ(status(), Status::Menu);
  EXPECT_FALSE(paused());

  // The shop and the settings of the menu close, and the menu stays.
  if (!Shows("CloseButton", "UpgradePopup")) Tap("UpgradeButton");
  Back();
  EXPECT_FALSE(Shows("CloseButton", "UpgradePopup"));
  Tap("SettingsButton", "Menu");
  Back();
  EXPECT_FALSE(Shows("CloseButton", "Settings"));
  EXPECT_FALSE(paused());
  EXPECT_EQ(status(), Status::Menu);

  // Win: the back key goes on as the next-level button does.
  const int level = game::ProjectContext::Storage().CurrentLevel();
  Tap("StartButton");
  WinLevel();
  Step();
  Back();
  EXPECT_EQ(status(), Status::Menu);
  EXPECT_FALSE(paused());
  EXPECT_EQ(game::ProjectContext::Storage().CurrentLevel(), level + 1);
}

// The first run teaches the drag until the first drag (the steering keys count too), and a later
// run does not.
TEST_F(ScreensFlowTest, TheFirstRunShowsTheDragHintUntilTheFirstDrag) {
  const auto hint = [this] { return session->world().FindObjectOfType<game::DragHint>(); };
  Tap("StartButton");
  ASSERT_NE(hint(), nullptr);
  Seconds(2.0f);
  EXPECT_TRUE(hint()->IsShown()) << "it waits for the player";
  const glm::vec2 middle = ButtonPoint(*Find("PauseButton")) + glm::vec2(0.0f, 600.0f);
  engine::Input::PressTouch(0, middle);
  Step();
  engine::Input::MoveTouch(0, middle + glm::vec2(40.0f, 0.0f));
  Step();
  EXPECT_FALSE(hint()->IsShown());
  engine::Input::ReleaseTouch(0, middle + glm::vec2(40.0f, 0.0f));
  Step();
  Seconds(1.0f);
  EXPECT_FALSE(hint()->IsShown()) << "learnt once, gone";
  Tap("PauseButton");
  Tap("LeaveButton");
  if (Shows("CloseButton", "UpgradePopup")) Tap("CloseButton", "UpgradePopup");
  Tap("StartButton");
  EXPECT_FALSE(hint()->IsShown()) << "only the first run";

  // A fresh player who steers with the keys learns it as well.
  Close();
  for (const auto& entry : std::filesystem::directory_iterator(data.path())) std::filesystem::remove_all(entry.path());
  Open();
  Tap("StartButton");
  EXPECT_TRUE(hint()->IsShown());
  engine::Input::PressKey(engine::KeyCode::RightArrow);
  Step(2);
  engine::Input::ReleaseKey(engine::KeyCode::RightArrow);
  Step();
  EXPECT_FALSE(hint()->IsShown());
}

TEST_F(ScreensFlowTest, LosingFocusPausesAndMutesAndComingBackShowsThePauseMenu) {
  Tap("StartButton");
  engine::Application::SetFocused(false);
  Step();
  EXPECT_TRUE(paused());
  EXPECT_TRUE(engine::Audio::focusMuted());
  Seconds(2.0f);
  engine::Application::SetFocused(true);
  Step(30);
  EXPECT_FALSE(engine::Audio::focusMuted());
  EXPECT_TRUE(paused()) << "no resume by itself";
  EXPECT_TRUE(Shows("ResumeButton"));
  Tap("ResumeButton");
  EXPECT_FALSE(paused());
}

TEST_F(ScreensFlowTest, DoublePressesActOnce) {
  // Two taps on start in two frames: one run.
  engine::UIButton* start = Find("StartButton");
  ASSERT_NE(start, nullptr);
  start->Click();
  start->Click();
  Step();
  EXPECT_EQ(game::ProjectContext::Storage().CountGamePlay(), 1);
  WinLevel();
  Step();
  engine::UIButton* next = Find("NextButton");
  ASSERT_NE(next, nullptr);
  next->Click();
  next->Click();
  Step();
  EXPECT_EQ(game::ProjectContext::Storage().CurrentLevel(), 2);
}

TEST_F(ScreensFlowTest, TheShopSellsAtExactlyThePriceAndDimsWhatCannotBePaid) {
  game::UIManager* shop = game::UIManager::Instance();
  // The content's first prices, whatever they are: coins above the cheaper one open the shop.
  const int32_t powerPrice = shop->currentPowerPrice();
  const int32_t healthPrice = shop->currentHealthPrice();
  shop->IncreaseMoney(std::min(powerPrice, healthPrice) + 50.0);
  Tap("StartButton");
  Tap("PauseButton");
  Tap("LeaveButton");
  ASSERT_TRUE(Shows("CloseButton", "UpgradePopup")) << "the shop opens by itself: coins above a price";
  // Exactly the power price: looks unaffordable, and the purchase succeeds.
  shop->IncreaseMoney(-(game::ProjectContext::Storage().Coins() - powerPrice));
  shop->UpdateAllInfo();
  const game::UIManager::Fields& fields = shop->fields();
  const engine::UIText* price = fields.powerPriceText.Get();
  EXPECT_EQ(fields.powerBuyImage->color(), game::kit::LOCKED_BUTTON) << "an opaque face under the dark price";
  EXPECT_EQ(price->color(), game::kit::DARK_TEXT);
  EXPECT_FLOAT_EQ(fields.powerUpgradeImage->color().a, game::UIManager::UNAFFORDABLE_ALPHA);
  EXPECT_FLOAT_EQ(fields.powerValueText[0]->color().a, game::UIManager::UNAFFORDABLE_ALPHA) << "dimmed as a whole";
  ASSERT_TRUE(fields.powerPriceStrike->activeSelf()) << "not by colour alone";
  const auto* strike = fields.powerPriceStrike->GetComponent<engine::RectTransform>();
  const auto* priceRect = price->GetComponent<engine::RectTransform>();
  EXPECT_LT(strike->sizeDelta().x, priceRect->sizeDelta().x) << "the bar crosses the price, not the coin";
  EXPECT_GT(strike->sizeDelta().x, 0.0f);
  engine::UIText* balance = fields.moneyText[0].Get();
  EXPECT_EQ(balance->text(), game::NumberFormatter::ToKMB(powerPrice));

  Tap("BuyPOWERButton");
  EXPECT_DOUBLE_EQ(game::ProjectContext::Storage().Coins(), 0.0);
  EXPECT_EQ(shop->currentPowerPrice(), 2 * powerPrice);
  EXPECT_EQ(price->text(), game::NumberFormatter::ToKMB(2 * powerPrice));
  // The balance counts down to what is left rather than jumping.
  EXPECT_NE(balance->text(), "0");
  Seconds(game::UIManager::BALANCE_COUNT_SECONDS);
  EXPECT_EQ(balance->text(), "0");
  Tap("BuyHEALTHButton");  // nothing left: nothing happens
  EXPECT_EQ(shop->currentHealthPrice(), healthPrice);
  Close();
  EXPECT_DOUBLE_EQ(SavedCoins(), 0.0);
}

// An entry shows what its next level gives, and bought health shows on the menu's tank at once.
TEST_F(ScreensFlowTest, TheShopShowsTheNextValueAndTheTankTakesTheBoughtHealth) {
  game::UIManager* shop = game::UIManager::Instance();
  game::PlayerCharacteristic* characteristic = game::PlayerCharacteristic::GetInstance();
  shop->IncreaseMoney(shop->currentHealthPrice() + 50.0);
  Tap("StartButton");
  Tap("PauseButton");
  Tap("LeaveButton");
  ASSERT_TRUE(Shows("CloseButton", "UpgradePopup"));
  const double health = characteristic->Health()->ValueCurrent();
  const double next = characteristic->NextHealth();
  EXPECT_GT(next, health);
  EXPECT_EQ(shop->fields().healthValueText[0]->text(),
            "HP " + game::NumberFormatter::ToKMB(health) + " \xE2\x86\x92 " + game::NumberFormatter::ToKMB(next));
  Tap("BuyHEALTHButton");
  const game::Player* tank = session->world().FindObjectOfType<game::Player>(true);
  EXPECT_DOUBLE_EQ(tank->MaxHP(), next) << "the menu's tank, before any run";
  EXPECT_DOUBLE_EQ(tank->HP(), next);
  EXPECT_EQ(shop->fields().healthValueText[0]->text().rfind("HP " + game::NumberFormatter::ToKMB(next) + " ", 0), 0u);
}

// At its top an upgrade shows MAX, never looks affordable, and a press takes nothing and counts
// nothing; the autopilot then closes the shop and starts the next level.
TEST_F(ScreensFlowTest, AnUpgradeAtItsTopIsMaxAndBuysNothing) {
  game::UIManager* shop = game::UIManager::Instance();
  game::PlayerCharacteristic* characteristic = game::PlayerCharacteristic::GetInstance();
  characteristic->SetPowerLevel(characteristic->PowerTop());
  characteristic->SetHealthLevel(characteristic->HealthTop());
  shop->IncreaseMoney(1e12);
  shop->UpdateAllInfo();
  Tap("StartButton");
  Tap("PauseButton");
  Tap("LeaveButton");
  ASSERT_FALSE(Shows("CloseButton", "UpgradePopup")) << "nothing to buy: the shop stays shut";
  EXPECT_FALSE(shop->CanUpgradeSomething());
  Tap("UpgradeButton");
  ASSERT_TRUE(Shows("CloseButton", "UpgradePopup"));
  const engine::UIText* price = shop->fields().powerPriceText.Get();
  EXPECT_EQ(price->text(), game::UIManager::MAX_LABEL);
  EXPECT_EQ(shop->fields().healthPriceText->text(), game::UIManager::MAX_LABEL);
  EXPECT_EQ(shop->fields().powerBuyImage->color(), game::kit::LOCKED_BUTTON);
  EXPECT_FALSE(shop->fields().powerPriceStrike->activeSelf()) << "MAX is no price to strike";
  EXPECT_EQ(shop->fields().powerValueText[0]->text().find("\xE2\x86\x92"), std::string::npos) << "nothing next at the top";
  int bought = 0;
  const engine::Subscription counting =
      game::UIManager::OnUpgradeBought.Subscribe([&bought] { ++bought; });
  const double coins = game::ProjectContext::Storage().Coins();
  Tap("BuyPOWERButton");
  Tap("BuyHEALTHButton");
  EXPECT_EQ(bought, 0);
  EXPECT_DOUBLE_EQ(game::ProjectContext::Storage().Coins(), coins);
  EXPECT_EQ(characteristic->PowerLevel(), characteristic->PowerTop());
  EXPECT_EQ(ChooseScreenButton(session->world()), Find("CloseButton", "UpgradePopup"));
  Tap("CloseButton", "UpgradePopup");
  EXPECT_EQ(ChooseScreenButton(session->world()), Find("StartButton"));
}

// A level saved above its top comes back at the top, with one warning naming the file.
TEST_F(ScreensFlowTest, ALevelLoadedAboveItsTopComesBackAtTheTop) {
  Close();
  engine::Application::SetPersistentDataPath(data.path());
  game::PlayerCharacteristic::Stat stat;
  stat.PowerLevel = game::PlayerCharacteristic::Stat::MAX_LEVEL;
  game::BinarySaverData<game::PlayerCharacteristic::Stat>("PlayerCharacteristic").Save(stat);
  testing_support::LogCapture log;
  Open();
  const game::PlayerCharacteristic* characteristic = game::PlayerCharacteristic::GetInstance();
  EXPECT_EQ(characteristic->PowerLevel(),
            game::UIManager::TopLevel(game::UIManager::Instance()->fields().basePowerPrice));
  EXPECT_EQ(characteristic->HealthLevel(), 0);
  int warnings = 0;
  for (const std::string& line : log.Messages(engine::LogType::Warning)) {
    if (line.find("PowerLevel") != std::string::npos) {
      ++warnings;
      EXPECT_NE(line.find("PlayerCharacteristic.dat"), std::string::npos) << line;
    }
  }
  EXPECT_EQ(warnings, 1);
  const int32_t top = characteristic->PowerTop();
  Close();
  Open();
  EXPECT_EQ(game::PlayerCharacteristic::GetInstance()->PowerLevel(), top) << "saved at the top";
}

TEST_F(ScreensFlowTest, SettingsAreSavedAppliedAtOnceAndReadBack) {
  Tap("SettingsButton", "Menu");
  Tap("MusicToggle");
  EXPECT_FALSE(engine::Audio::musicOn());
  Tap("EffectsToggle");
  EXPECT_FALSE(engine::Audio::effectsOn());
  EXPECT_EQ(engine::Preferences::GetInt("Music", 1), 0);
  Tap("CloseButton", "Settings");
  Close();
  engine::Audio::SetMusicOn(true);
  engine::Audio::SetEffectsOn(true);
  Open();
  EXPECT_FALSE(engine::Audio::musicOn());
  EXPECT_FALSE(engine::Audio::effectsOn());
  Tap("SettingsButton", "Menu");
  EXPECT_FALSE(Find("MusicToggle")->GetComponent<game::UIToggle>()->isOn());
  EXPECT_TRUE(Find("VibrationToggle")->GetComponent<game::UIToggle>()->isOn());
  Tap("MusicToggle");
  Tap("EffectsToggle");
  EXPECT_TRUE(engine::Audio::musicOn());
  EXPECT_TRUE(engine::Audio::effectsOn());
}

}  // namespace
}  // namespace app
