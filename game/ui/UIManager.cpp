#include "game/ui/UIManager.h"

#include "engine/content/Fields.h"
#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/Input.h"
#include "game/battlefield/Block.h"
#include "game/bosses/BossBase.h"
#include "game/combat/ParameterImproved.h"
#include "game/combat/PlayerCharacteristic.h"
#include "game/frame/NumberFormatter.h"
#include "game/frame/ProjectContext.h"
#include "game/ui/CoinsUI.h"
#include "game/ui/LevelTitle.h"
#include "game/ui/UIMenu.h"
#include "game/ui/UIPause.h"
#include "game/ui/UIPopup.h"

namespace game {
namespace {

void SetTexts(const std::vector<engine::Ref<engine::UIText>>& texts, const std::string& value) {
  for (const auto& text : texts) {
    if (engine::UIText* shown = text.Get()) shown->SetText(value);
  }
}

// Every image of an entry (an icon drawn of several shapes) takes the alpha.
void SetAlpha(const engine::Ref<engine::UIImage>& image, float alpha) {
  engine::UIImage* root = image.Get();
  if (!root) return;
  std::vector<engine::UIImage*> images;
  root->gameObject().GetComponentsInChildren(images, true);
  for (engine::UIImage* piece : images) {
    engine::Color color = piece->color();
    color.a = alpha;
    piece->SetColor(color);
  }
}

// A balance as a plain number: whole coins without decimals, fractions to two places.
std::string PlainNumber(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string plain = text;
  while (!plain.empty() && plain.back() == '0') plain.pop_back();
  if (!plain.empty() && plain.back() == '.') plain.pop_back();
  return plain;
}

}  // namespace

UIManager::UIManager() { _dontDestroyOnLoad = false; }

void UIManager::LoadFields(engine::FieldReader& reader) {
  Singleton::LoadFields(reader);
  reader.Read(_fields);
}

int32_t UIManager::PriceOf(int32_t basePrice, int32_t level) {
  // Worked out wide and held at the largest 32-bit price: a level that far up cannot wrap the
  // price round to a negative (free) one.
  constexpr int64_t MAX_PRICE = std::numeric_limits<int32_t>::max();
  int64_t price = basePrice;
  for (int32_t i = 0; i < level && price < MAX_PRICE; ++i) price = i <= 9 ? 2 * price : price + price / 2;
  return static_cast<int32_t>(std::min(price, MAX_PRICE));
}

int32_t UIManager::TopLevel(int32_t basePrice) {
  constexpr int64_t MAX_PRICE = std::numeric_limits<int32_t>::max();
  int64_t price = basePrice;  // the price at level 0
  for (int32_t level = 1; level <= PlayerCharacteristic::Stat::MAX_LEVEL; ++level) {
    price = level - 1 <= 9 ? 2 * price : price + price / 2;  // the price at `level`
    if (price > MAX_PRICE) return level;
  }
  return PlayerCharacteristic::Stat::MAX_LEVEL;
}

double UIManager::Coins() const { return ProjectContext::Storage().Coins(); }

void UIManager::InitializationSingleton() {
  _onBlockDamage = Block::OnTakeDamageEvent.Subscribe([this](double damage) { OnDamage(damage); });
  _onBossDamage = BossBase::OnBossTakeDamage.Subscribe([this](double damage) { OnDamage(damage); });
  _onStartNewGame = GameStatus::StartNewGameE.Subscribe([this] { OnStartNewGame(); });
  _onMenu = GameStatus::MenuE.Subscribe([this] { OnMenu(); });
  _onLose = GameStatus::LoseE.Subscribe([this] { UpdateUpgradeButton(); });
}

void UIManager::Start() {
  // Not in the set-up hook: the characteristics of the scene may not be registered yet then.
  PlayerCharacteristic::GetInstance()->SetLevelTops(TopLevel(_fields.basePowerPrice),
                                                    TopLevel(_fields.baseHealthPrice));
  UpdateAllInfo();
  ShowInGameCoins();
}

void UIManager::DestroySingleton() {
  _onBlockDamage.Reset();
  _onBossDamage.Reset();
  _onStartNewGame.Reset();
  _onMenu.Reset();
  _onLose.Reset();
}

void UIManager::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  // The back key closes the pop-up on top first (the pause menu is one, and closing it resumes).
  if (UIPopup::CloseTop()) return;
  if (!ProjectContext::PauseManager().IsPaused()) UIPause::Show();
}

void UIManager::OnDamage(double damage) {
  _playerTakenDamage += damage;
  ShowInGameCoins();
  if (CoinsUI* coins = _fields.coinUi.Get()) coins->UpdateCoins(_playerTakenDamage / DAMAGE_PER_COIN);
}

void UIManager::ShowInGameCoins() {
  NumberFormatter::ToKMB(_playerTakenDamage / DAMAGE_PER_COIN, _inGameCoinsLabel);
  SetTexts(_fields.inGameMoneyText, _inGameCoinsLabel);
}

void UIManager::OnStartNewGame() {
  _playerTakenDamage = 0.0;
  if (LevelTitle* title = _fields.levelTitle.Get()) title->UpdateLevelTitle();
  ShowInGameCoins();
}

void UIManager::OnMenu() {
  const double earned = _playerTakenDamage / DAMAGE_PER_COIN;
  ProjectContext::Storage().SetCoins(Coins() + earned);
  _playerTakenDamage = 0.0;
  OnCoinsCredited.Raise(earned);
  SetTexts(_fields.moneyText, NumberFormatter::ToKMB(Coins()));
  ShowInGameCoins();
  UpdateUpgradeButton();
  if (CanUpgradeSomething()) {
    if (UIMenu* menu = _fields.UIMenu.Get()) menu->UpgradePopupActivity(true);
  }
  UpdateEntryLooks();
}

void UIManager::OnPowerUpgradeClick() {
  if (CanBuyPower()) Buy(_currentPowerPrice, &PlayerCharacteristic::UpLevelPower);
}

void UIManager::OnHealthUpgradeClick() {
  if (CanBuyHealth()) Buy(_currentHealthPrice, &PlayerCharacteristic::UpLevelHealth);
}

void UIManager::Buy(int32_t price, void (PlayerCharacteristic::*levelUp)()) {
  // The level and the coins are saved in two files, the level first: a kill between the two
  // saves leaves the player the upgrade and the coins, never neither.
  (PlayerCharacteristic::GetInstance()->*levelUp)();
  ProjectContext::Storage().SetCoins(Coins() - price);
  UpdatePrices();
  UpdateValues();
  UpdateUpgradeButton();
  OnUpgradeBought.Raise();
}

void UIManager::IncreaseMoney(double count) {
  ProjectContext::Storage().SetCoins(Coins() + count);
  SetTexts(_fields.moneyText, PlainNumber(Coins()));
  if (CoinsUI* coins = _fields.coinUi.Get()) coins->UpdateCoins(count);
  UpdateUpgradeButton();
}

void UIManager::UpdateAllInfo() {
  if (UIMenu* menu = _fields.UIMenu.Get()) menu->UpdateInfo();
  UpdatePrices();
  UpdateValues();
  UpdateUpgradeButton();
}

bool UIManager::CanUpgradeSomething() const {
  return (!PowerAtTop() && Coins() > _currentPowerPrice) ||
         (!HealthAtTop() && Coins() > _currentHealthPrice);
}

bool UIManager::PowerAtTop() const {
  const PlayerCharacteristic* characteristic = PlayerCharacteristic::GetInstance();
  return characteristic->PowerLevel() >= characteristic->PowerTop();
}

bool UIManager::HealthAtTop() const {
  const PlayerCharacteristic* characteristic = PlayerCharacteristic::GetInstance();
  return characteristic->HealthLevel() >= characteristic->HealthTop();
}

bool UIManager::CanBuyPower() const { return !PowerAtTop() && Coins() >= _currentPowerPrice; }

bool UIManager::CanBuyHealth() const { return !HealthAtTop() && Coins() >= _currentHealthPrice; }

void UIManager::UpdatePrices() {
  const PlayerCharacteristic* characteristic = PlayerCharacteristic::GetInstance();
  _currentPowerPrice = PriceOf(_fields.basePowerPrice, characteristic->PowerLevel());
  _currentHealthPrice = PriceOf(_fields.baseHealthPrice, characteristic->HealthLevel());
}

void UIManager::UpdateValues() {
  const PlayerCharacteristic* characteristic = PlayerCharacteristic::GetInstance();
  SetTexts(_fields.healthValueText, NumberFormatter::ToKMB(characteristic->Health()->ValueCurrent()));
  SetTexts(_fields.powerValueText,
           NumberFormatter::ToKMB(characteristic->ShootingPower()->ValueCurrent()));
  SetTexts(_fields.moneyText, NumberFormatter::ToKMB(Coins()));
  if (engine::UIText* text = _fields.healthPriceText.Get()) {
    text->SetText(HealthAtTop() ? MAX_LABEL : NumberFormatter::ToKMB(_currentHealthPrice));
  }
  if (engine::UIText* text = _fields.powerPriceText.Get()) {
    text->SetText(PowerAtTop() ? MAX_LABEL : NumberFormatter::ToKMB(_currentPowerPrice));
  }
  UpdateEntryLooks();
}

void UIManager::UpdateUpgradeButton() {
  const bool can = CanUpgradeSomething();
  if (engine::UIImage* image = _fields.upgradeButtonImage.Get()) {
    image->SetSprite(can ? _fields.canGradeSprite : _fields.cannotGradeSprite);
  }
  if (engine::GameObject* badge = _fields.upgradeBadge.Get()) badge->SetActive(can);
}

void UIManager::UpdateEntryLooks() {
  const auto look = [](bool affordable, bool atTop, const engine::Ref<engine::UIText>& price,
                       const engine::Ref<engine::UIImage>& entry,
                       const engine::Ref<engine::UIImage>& coin,
                       const engine::Ref<engine::GameObject>& strike) {
    if (engine::UIText* text = price.Get()) {
      text->SetColor(affordable ? PRICE_AFFORDABLE : PRICE_UNAFFORDABLE);
    }
    SetAlpha(entry, affordable ? 1.0f : UNAFFORDABLE_ALPHA);
    SetAlpha(coin, affordable ? 1.0f : UNAFFORDABLE_ALPHA);
    // MAX is no price to strike through: the entry is done, not too dear.
    if (engine::GameObject* mark = strike.Get()) mark->SetActive(!affordable && !atTop);
  };
  const bool powerTop = PowerAtTop();
  const bool healthTop = HealthAtTop();
  look(!powerTop && Coins() > _currentPowerPrice, powerTop, _fields.powerPriceText,
       _fields.powerUpgradeImage, _fields.powerUpgradeCoinIcon, _fields.powerPriceStrike);
  look(!healthTop && Coins() > _currentHealthPrice, healthTop, _fields.healthPriceText,
       _fields.healthUpgradeImage, _fields.healthUpgradeCoinIcon, _fields.healthPriceStrike);
}

}  // namespace game
