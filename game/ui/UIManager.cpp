#include "game/ui/UIManager.h"

#include "engine/content/Fields.h"
#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"

#include "game/battlefield/Block.h"
#include "game/bosses/BossBase.h"
#include "game/combat/ParameterImproved.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerCharacteristic.h"
#include "game/frame/NumberFormatter.h"
#include "game/frame/ProjectContext.h"
#include "game/ui/CoinsUI.h"
#include "game/ui/LevelTitle.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UIMenu.h"

namespace game {
namespace {

// References that point at nothing are skipped, so a list may hold texts that are gone.
void SetTexts(const std::vector<engine::Ref<engine::UIText>>& texts, const std::string& value) {
  for (const auto& text : texts) {
    if (engine::UIText* shown = text.Get()) shown->SetText(value);
  }
}

// Every image and text of an entry takes the alpha (it dims as a whole), but for the row's faint
// backing and the buy button's face, price and strike, which keep their own colours.
void SetEntryAlpha(engine::GameObject* entry, float alpha) {
  if (!entry) return;
  const auto kept = [](const engine::Component& piece) {
    const std::string& name = piece.gameObject().name();
    return name == "Back" || name == "Price" || name == "Strike" ||
           piece.GetComponent<engine::UIButton>() != nullptr;
  };
  std::vector<engine::UIImage*> images;
  entry->GetComponentsInChildren(images, true);
  for (engine::UIImage* piece : images) {
    if (kept(*piece)) continue;
    engine::Color color = piece->color();
    color.a = alpha;
    piece->SetColor(color);
  }
  std::vector<engine::UIText*> texts;
  entry->GetComponentsInChildren(texts, true);
  for (engine::UIText* piece : texts) {
    if (kept(*piece)) continue;
    engine::Color color = piece->color();
    color.a = alpha;
    piece->SetColor(color);
  }
}

// "HP 585 → 645", or only the value at the top.
std::string NextValueLabel(const char* unit, double now, double next, bool atTop) {
  std::string label = std::string(unit) + " " + NumberFormatter::ToKMB(now);
  if (!atTop) label += " \xE2\x86\x92 " + NumberFormatter::ToKMB(next);
  return label;
}

// The width of a price's digits in DejaVu Sans Bold (about 0.7 of the size each), with a little
// over each end.
float PriceWidth(const engine::UIText& price) {
  return static_cast<float>(price.text().size()) * price.fontSize() * 0.7f + 12.0f;
}

// A balance as a plain number: whole coins without decimals, fractions to two places.
std::string PlainNumber(double value) {
  char text[64];
  // 12.5 prints as 12.50 and loses one zero; 100 prints as 100.00, loses two zeros and then the
  // point. The point stops the stripping, so the zeros of 100 itself survive.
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

// The first ten steps (i from 0 to 9) double the price and later ones add half of it, cut to a
// whole number. From a base of 100, level 3 gives 800, level 10 gives 102400 and level 11 gives
// 153600. A level of zero or below returns the base price.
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
  // A loss credits nothing yet: it only refreshes the look of the upgrade button against the saved
  // balance.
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

void UIManager::OnDamage(double damage) {
  _playerTakenDamage += damage;
  _coinsEarnedThisFrame = true;
}

void UIManager::LateUpdate() {
  // An explosion's dozen hits in one frame format the counter and punch the icon once.
  if (!_coinsEarnedThisFrame) return;
  _coinsEarnedThisFrame = false;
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
  const double before = Coins();
  ProjectContext::Storage().SetCoins(before + earned);
  _playerTakenDamage = 0.0;
  OnCoinsCredited.Raise(earned);
  CountBalance(before);
  ShowInGameCoins();
  UpdateUpgradeButton();
  if (CanUpgradeSomething()) {
    if (UIMenu* menu = _fields.UIMenu.Get()) menu->UpgradePopupActivity(true);
  }
  UpdateEntryLooks();
}

void UIManager::OnPowerUpgradeClick() {
  if (!CanBuyPower()) return;
  const double before = Coins();
  Buy(_currentPowerPrice, &PlayerCharacteristic::UpLevelPower);
  AfterPurchase(before);
}

void UIManager::OnHealthUpgradeClick() {
  if (!CanBuyHealth()) return;
  const double before = Coins();
  Buy(_currentHealthPrice, &PlayerCharacteristic::UpLevelHealth);
  if (Player* tank = world().FindObjectOfType<Player>(true)) tank->ShowBoughtHealth();
  AfterPurchase(before);
}

void UIManager::Buy(int32_t price, void (PlayerCharacteristic::*levelUp)()) {
  // The level and the coins are saved in two files, the level first: a kill between the two
  // saves leaves the player the upgrade and the coins, never neither.
  (PlayerCharacteristic::GetInstance()->*levelUp)();
  ProjectContext::Storage().SetCoins(Coins() - price);
}

void UIManager::AfterPurchase(double coinsBefore) {
  UpdatePrices();
  UpdateValues();
  CountBalance(coinsBefore);
  UpdateUpgradeButton();
  OnUpgradeBought.Raise();
}

void UIManager::CountBalance(double from) {
  _balanceFrom = from;
  _balanceCountStart = engine::Time::unscaledTime();
  ShowBalance(from);
}

void UIManager::ShowBalance(double shown) {
  NumberFormatter::ToKMB(shown, _balanceLabel);
  SetTexts(_fields.moneyText, _balanceLabel);
}

void UIManager::Update() {
  if (_balanceCountStart < 0.0f) return;
  // Real time: the count is the shop's, which may sit over a paused game.
  const float t = (engine::Time::unscaledTime() - _balanceCountStart) / BALANCE_COUNT_SECONDS;
  if (t >= 1.0f) {
    _balanceCountStart = -1.0f;
    ShowBalance(Coins());
    return;
  }
  const double eased = 1.0 - (1.0 - t) * (1.0 - t);
  ShowBalance(_balanceFrom + (Coins() - _balanceFrom) * eased);
}

void UIManager::IncreaseMoney(double count) {
  ProjectContext::Storage().SetCoins(Coins() + count);
  SetTexts(_fields.moneyText, PlainNumber(Coins()));
  if (CoinsUI* coins = _fields.coinUi.Get()) coins->UpdateCoins(count);
  UpdateUpgradeButton();
}

void UIManager::UpdateAllInfo() {
  if (UIMenu* menu = _fields.UIMenu.Get()) menu->UpdateInfo();
  // Prices first: both calls below read them.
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
  SetTexts(_fields.healthValueText, NextValueLabel("HP", characteristic->Health()->ValueCurrent(),
                                                   characteristic->NextHealth(), HealthAtTop()));
  SetTexts(_fields.powerValueText, NextValueLabel("DMG", characteristic->ShootingPower()->ValueCurrent(),
                                                  characteristic->NextPower(), PowerAtTop()));
  if (_balanceCountStart < 0.0f) SetTexts(_fields.moneyText, NumberFormatter::ToKMB(Coins()));
  if (engine::UIText* text = _fields.healthPriceText.Get()) {
    text->SetText(HealthAtTop() ? MAX_LABEL : NumberFormatter::ToKMB(_currentHealthPrice));
  }
  if (engine::UIText* text = _fields.powerPriceText.Get()) {
    text->SetText(PowerAtTop() ? MAX_LABEL : NumberFormatter::ToKMB(_currentPowerPrice));
  }
  UpdateEntryLooks();
}

void UIManager::UpdateUpgradeButton() {
  // One answer drives both the sprite and the badge, so they cannot disagree.
  const bool can = CanUpgradeSomething();
  if (engine::UIImage* image = _fields.upgradeButtonImage.Get()) {
    image->SetSprite(can ? _fields.canGradeSprite : _fields.cannotGradeSprite);
  }
  if (engine::GameObject* badge = _fields.upgradeBadge.Get()) badge->SetActive(can);
}

void UIManager::UpdateEntryLooks() {
  const auto look = [](bool affordable, bool atTop, const engine::Ref<engine::GameObject>& entry,
                       const engine::Ref<engine::UIImage>& buy, const engine::Ref<engine::UIText>& price,
                       const engine::Ref<engine::GameObject>& strike) {
    // The whole entry dims; the buy button keeps an opaque face so that its dark price reads.
    SetEntryAlpha(entry.Get(), affordable ? 1.0f : UNAFFORDABLE_ALPHA);
    if (engine::UIImage* face = buy.Get()) face->SetColor(affordable ? kit::PRIMARY : kit::LOCKED_BUTTON);
    if (engine::UIText* text = price.Get()) text->SetColor(kit::DARK_TEXT);
    engine::GameObject* mark = strike.Get();
    if (!mark) return;
    // MAX is no price to strike through: the entry is done, not too dear.
    const bool struck = !affordable && !atTop;
    if (auto* bar = mark->GetComponent<engine::UIImage>()) bar->SetColor(kit::LOCKED);
    mark->SetActive(struck);
    auto* rect = mark->GetComponent<engine::RectTransform>();
    if (struck && rect && price) rect->SetSizeDelta({PriceWidth(*price.Get()), rect->sizeDelta().y});
  };
  const bool powerTop = PowerAtTop();
  const bool healthTop = HealthAtTop();
  look(!powerTop && Coins() > _currentPowerPrice, powerTop, _fields.powerEntry, _fields.powerBuyImage,
       _fields.powerPriceText, _fields.powerPriceStrike);
  look(!healthTop && Coins() > _currentHealthPrice, healthTop, _fields.healthEntry, _fields.healthBuyImage,
       _fields.healthPriceText, _fields.healthPriceStrike);
}

}  // namespace game
