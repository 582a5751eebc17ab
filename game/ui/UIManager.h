#pragma once
// The shop and the coin counters. Damage the player deals to blocks and bosses earns one coin
// per 10 points, shown live in play and credited to the saved balance on every return to the
// menu (a loss, a win, a leave through the pause menu): once per level, however many continues
// came between. The live counter and its icon's punch follow the hits of a frame at its end.
// Coins buy power and health levels; the price of level L+1 doubles for each of the first ten
// levels and grows by half (rounded down) after that. An upgrade looks affordable only above its
// price, while a purchase at exactly the price succeeds. An entry that cannot be bought dims as a
// whole but for its buy button's opaque face and dark price, struck through by a bar as wide as
// the price; each entry shows its value now and after the next level. The menu's
// balance counts to a new value over BALANCE_COUNT_SECONDS.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/WorldLocal.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/frame/Singleton.h"

namespace game {

class CoinsUI;
class LevelTitle;
class PlayerCharacteristic;
class UIMenu;

class UIManager : public Singleton<UIManager> {
 public:
  struct Fields {
    engine::Ref<::game::UIMenu> UIMenu;
    engine::Ref<CoinsUI> coinUi;
    engine::Ref<LevelTitle> levelTitle;
    std::vector<engine::Ref<engine::UIText>> moneyText;
    std::vector<engine::Ref<engine::UIText>> inGameMoneyText;
    engine::Ref<engine::UIText> powerPriceText;
    engine::Ref<engine::UIText> healthPriceText;
    std::vector<engine::Ref<engine::UIText>> powerValueText;
    std::vector<engine::Ref<engine::UIText>> healthValueText;
    engine::Ref<engine::UIImage> upgradeButtonImage;
    std::string canGradeSprite = "Button";
    std::string cannotGradeSprite = "Rounded";
    // Shown on the upgrade button while something can be bought: a mark, not only a look.
    engine::Ref<engine::GameObject> upgradeBadge;
    engine::Ref<engine::UIImage> powerUpgradeImage;
    engine::Ref<engine::UIImage> powerUpgradeCoinIcon;
    engine::Ref<engine::UIImage> healthUpgradeImage;
    engine::Ref<engine::UIImage> healthUpgradeCoinIcon;
    // Struck over a price the player cannot pay, so the state does not rest on colour alone.
    engine::Ref<engine::GameObject> powerPriceStrike;
    engine::Ref<engine::GameObject> healthPriceStrike;
    // The entries, dimmed as a whole while they cannot be bought, and their buy buttons' faces.
    engine::Ref<engine::GameObject> powerEntry;
    engine::Ref<engine::GameObject> healthEntry;
    engine::Ref<engine::UIImage> powerBuyImage;
    engine::Ref<engine::UIImage> healthBuyImage;
    int32_t basePowerPrice = 100;
    int32_t baseHealthPrice = 100;
    template <class V>
    void VisitFields(V& visit) {
      visit("UIMenu", UIMenu);
      visit("coinUi", coinUi);
      visit("levelTitle", levelTitle);
      visit("moneyText", moneyText);
      visit("inGameMoneyText", inGameMoneyText);
      visit("powerPriceText", powerPriceText);
      visit("healthPriceText", healthPriceText);
      visit("powerValueText", powerValueText);
      visit("healthValueText", healthValueText);
      visit("upgradeButtonImage", upgradeButtonImage);
      visit("canGradeSprite", canGradeSprite);
      visit("cannotGradeSprite", cannotGradeSprite);
      visit("upgradeBadge", upgradeBadge);
      visit("powerUpgradeImage", powerUpgradeImage);
      visit("powerUpgradeCoinIcon", powerUpgradeCoinIcon);
      visit("healthUpgradeImage", healthUpgradeImage);
      visit("healthUpgradeCoinIcon", healthUpgradeCoinIcon);
      visit("powerPriceStrike", powerPriceStrike);
      visit("healthPriceStrike", healthPriceStrike);
      visit("powerEntry", powerEntry);
      visit("healthEntry", healthEntry);
      visit("powerBuyImage", powerBuyImage);
      visit("healthBuyImage", healthBuyImage);
      visit("basePowerPrice", basePowerPrice);
      visit("baseHealthPrice", baseHealthPrice);
    }
  };

  static constexpr double DAMAGE_PER_COIN = 10.0;
  static constexpr float UNAFFORDABLE_ALPHA = 0.3f;
  // A changed balance counts to its new value over this many real seconds.
  static constexpr float BALANCE_COUNT_SECONDS = 0.4f;

  UIManager();
  void LoadFields(engine::FieldReader& reader) override;
  Fields& fields() { return _fields; }

  // The price of the next level after `level` levels bought, at most the largest 32-bit price.
  static int32_t PriceOf(int32_t basePrice, int32_t level);
  // An upgrade's top: the last level whose price fits the 32-bit range (the first level whose
  // next price would not), at most PlayerCharacteristic::Stat::MAX_LEVEL. At the top the entry
  // shows MAX, is never affordable and a press buys nothing.
  static int32_t TopLevel(int32_t basePrice);
  static constexpr const char* MAX_LABEL = "MAX";

  double Coins() const;
  int32_t currentPowerPrice() const { return _currentPowerPrice; }
  int32_t currentHealthPrice() const { return _currentHealthPrice; }
  double playerTakenDamage() const { return _playerTakenDamage; }

  void OnPowerUpgradeClick();
  void OnHealthUpgradeClick();
  void IncreaseMoney(double count);
  void UpdateAllInfo();
  bool CanUpgradeSomething() const;
  bool PowerAtTop() const;
  bool HealthAtTop() const;
  // Whether a press on the entry now buys a level (the coins pay the price, below the top).
  bool CanBuyPower() const;
  bool CanBuyHealth() const;

  // The coins of a level as they are added to the saved balance (a return to the menu).
  static inline engine::WorldEvent<double> OnCoinsCredited;
  // A level of power or health was bought.
  static inline engine::WorldEvent<> OnUpgradeBought;

 protected:
  void InitializationSingleton() override;
  void DestroySingleton() override;
  void Start() override;
  void Update() override;
  // Shows the coins earned by this frame's hits.
  void LateUpdate() override;

 private:
  void OnDamage(double damage);
  void OnStartNewGame();
  void OnMenu();
  // Pays `price` for the level `levelUp` adds.
  void Buy(int32_t price, void (PlayerCharacteristic::*levelUp)());
  void UpdatePrices();
  void UpdateValues();
  void UpdateUpgradeButton();
  void UpdateEntryLooks();
  void ShowInGameCoins();
  // The balance shown counts from `from` to the balance now.
  void CountBalance(double from);
  void ShowBalance(double shown);
  void AfterPurchase(double coinsBefore);

  Fields _fields;
  int32_t _currentPowerPrice = 0;
  int32_t _currentHealthPrice = 0;
  double _playerTakenDamage = 0.0;
  std::string _inGameCoinsLabel;  // rewritten in each frame with hits; keeps its room
  bool _coinsEarnedThisFrame = false;
  std::string _balanceLabel;
  double _balanceFrom = 0.0;
  float _balanceCountStart = -1.0f;  // real time the count began; negative while none runs
  engine::Subscription _onBlockDamage;
  engine::Subscription _onBossDamage;
  engine::Subscription _onStartNewGame;
  engine::Subscription _onMenu;
  engine::Subscription _onLose;
};

}  // namespace game
