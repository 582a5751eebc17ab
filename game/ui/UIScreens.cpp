/*
 * Builds the canvas of screens in code and hands each controller the pieces it drives. Awake
 * creates the canvas inactive, adds the controllers, and lets the Build functions create nodes and
 * write references into the controllers' fields through one shared bundle of pointers; only then
 * does it switch the canvas on. Start later moves play pieces found under "BossHUD" into empty
 * slots of the HUD. Slots and pieces are matched by name, so a renamed node silently loses its
 * partner. Button presses are lambdas that hold plain pointers to components of this same canvas.
 */
#include "game/ui/UIScreens.h"

#include "engine/content/Fields.h"
#include "engine/Audio.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "game/frame/ProjectContext.h"
#include "game/ui/CoinsUI.h"
#include "game/ui/DragHint.h"
#include "game/ui/HudBand.h"
#include "game/ui/LevelTitle.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UIBackKey.h"
#include "game/ui/UILose.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMenu.h"
#include "game/ui/UIPause.h"
#include "game/ui/UIPopup.h"
#include "game/ui/UIBossBar.h"
#include "game/ui/UISettings.h"
#include "game/ui/UIToggle.h"
#include "game/ui/UIWin.h"

// [SECTION] Shared pieces
// [SECTION] Menu and shop
// [SECTION] HUD
// [SECTION] Pause, settings, win

namespace game {
namespace {

using kit::Place;
using kit::Style;

// The top of the canvas less the notch and status bar, and the sides' margin.
constexpr float TOP_MARGIN = 120.0f;
constexpr float SIDE_MARGIN = 48.0f;

// Top-left anchored and pivoted placements read as the eye reads the screen.
Place TopLeft(glm::vec2 offset, glm::vec2 size) { return {{0.0f, 1.0f}, offset, size, {0.0f, 1.0f}}; }
// The pivot is the same corner as the anchor, so offsets into the screen are negative: {-48, -120}
// puts the piece's top right corner 48 units left of the canvas corner and 120 below it.
Place TopRight(glm::vec2 offset, glm::vec2 size) { return {{1.0f, 1.0f}, offset, size, {1.0f, 1.0f}}; }
// Hung by its top edge: y is the distance to the canvas top, negative to go down, and a taller
// piece grows downward only.
Place TopCentre(float y, glm::vec2 size) { return {{0.5f, 1.0f}, {0.0f, y}, size, {0.5f, 1.0f}}; }
// A point at a share of the canvas height (0 the bottom, 1 the top).
Place AtHeight(float share, glm::vec2 size, float x = 0.0f) { return {{0.5f, share}, {x, 0.0f}, size}; }

// The wired components and the pieces they are given.
struct Screens {
  // The canvas's transform, under which the screens are built.
  engine::Transform* root = nullptr;
  // This and the pointers below are not owned. Awake fills them before the first Build function
  // runs, because those functions use them without a null check.
  UIMain* main = nullptr;
  UIMenu* menu = nullptr;
  UIManager* manager = nullptr;
  UIPause* pause = nullptr;
  UIWin* win = nullptr;
  UISettings* settings = nullptr;
};

// The action stays with the button, so whatever it captures has to live as long as the button can
// be pressed.
void OnClick(engine::UIButton* button, std::function<void()> action) {
  button->onClick().AddListener(std::move(action));
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Shared pieces
// ---------------------------------------------------------------------------------------------

// A coin and a balance beside it, right-aligned to the place's right edge.
engine::UIText* CoinCounter(engine::Transform& parent, const std::string& name, const Place& place,
                            float size) {
  engine::GameObject* row = kit::Node(parent, name, place);
  // The name "Coin" is relied on: BuildHud looks for it among the children to turn this icon into
  // a docking slot.
  kit::CoinIcon(row->transform(), "Coin", {{1.0f, 0.5f}, {0.0f, 0.0f}, glm::vec2(size * 1.3f), {1.0f, 0.5f}});
  // The digits end 1.6 sizes from the right edge and the coin takes 1.3. At size 100 in a row 600
  // wide, the coin fills the last 130 units, a gap of 30 follows, and the text gets the remaining
  // 440.
  return kit::Text(row->transform(), "Value",
                   {{1.0f, 0.5f}, {-size * 1.6f, 0.0f}, {place.size.x - size * 1.6f, size * 1.3f}, {1.0f, 0.5f}},
                   "0", size, engine::TextAnchor::MiddleRight);
}

// The power upgrade's shell.
engine::UIImage* ShellIcon(engine::Transform& parent, const Place& place) {
  engine::UIImage* back = kit::Image(parent, "PowerIcon", place, engine::Color(0.3f, 0.36f, 0.48f, 1.0f));
  // The parts are shares of the place, so the drawing scales with it. At 180 by 180 the body is 54
  // by 90 and its top edge lies 27 above the middle, just where the centre of the 54 wide tip is:
  // half of the circle shows as a round nose.
  const glm::vec2 size = place.size;
  kit::Image(back->transform(), "Body", Place::At({0.0f, -size.y * 0.1f}, size * glm::vec2(0.3f, 0.5f)),
             engine::Color(0.95f, 0.72f, 0.25f, 1.0f), "Square");
  kit::Image(back->transform(), "Tip", Place::At({0.0f, size.y * 0.15f}, size * glm::vec2(0.3f, 0.3f)),
             engine::Color(0.95f, 0.72f, 0.25f, 1.0f), "Circle");
  return back;
}

// The health upgrade's cross.
engine::UIImage* CrossIcon(engine::Transform& parent, const Place& place) {
  engine::UIImage* back = kit::Image(parent, "HealthIcon", place, engine::Color(0.3f, 0.36f, 0.48f, 1.0f));
  const glm::vec2 size = place.size;
  const engine::Color red(0.92f, 0.3f, 0.32f, 1.0f);
  // The two bars use the same shares swapped, so on a square place the arms come out equal: at 180
  // units each bar is about 112 long and 40 thick.
  kit::Image(back->transform(), "Upright", Place::At({0.0f, 0.0f}, size * glm::vec2(0.22f, 0.62f)), red, "Square");
  kit::Image(back->transform(), "Across", Place::At({0.0f, 0.0f}, size * glm::vec2(0.62f, 0.22f)), red, "Square");
  return back;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Menu and shop
// ---------------------------------------------------------------------------------------------

struct ShopEntry {
  // The whole entry, which UIManager dims as one.
  engine::GameObject* row;
  engine::UIImage* icon;
  engine::UIText* value;
  engine::UIButton* buy;
  engine::UIImage* coin;
  engine::UIText* price;
  // Kept as an object, not an image, because UIManager switches it on and off as well as resizing
  // it.
  engine::GameObject* strike;
};

// Builds one row of the shop and returns its parts unwired; BuildShop connects them. `power` picks
// the icon and nothing else. The node names carry meaning: UIManager's dimming passes over "Back",
// "Price" and "Strike" and the object with the button, so a renamed one would fade with the rest
// of the row.
ShopEntry BuildShopEntry(engine::Transform& panel, const std::string& name, const std::string& caption,
                         float y, bool power) {
  engine::GameObject* row = kit::Node(panel, name, Place::At({0.0f, y}, {880.0f, 260.0f}));
  kit::Image(row->transform(), "Back", Place::Fill(), engine::Color(1.0f, 1.0f, 1.0f, 0.06f), "Button");
  // Starts 24 from the row's left edge and ends at 204, which leaves 26 units before the texts at
  // 230.
  const Place iconPlace{{0.0f, 0.5f}, {24.0f, 0.0f}, {180.0f, 180.0f}, {0.0f, 0.5f}};
  engine::UIImage* icon = power ? ShellIcon(row->transform(), iconPlace) : CrossIcon(row->transform(), iconPlace);
  kit::Text(row->transform(), "Name", {{0.0f, 0.5f}, {230.0f, 40.0f}, {300.0f, kit::BODY * 1.3f}, {0.0f, 0.5f}},
            caption, kit::BODY, engine::TextAnchor::MiddleLeft);
  // The value now and after the next level ("HP 585 → 645").
  engine::UIText* value = kit::Text(row->transform(), "Value",
                                    {{0.0f, 0.5f}, {230.0f, -40.0f}, {330.0f, kit::BODY * 1.3f}, {0.0f, 0.5f}},
                                    "0", kit::BODY * 0.9f, engine::TextAnchor::MiddleLeft);
  // The button's own label stays empty, since the coin and the price are laid on its face as
  // children.
  engine::UIButton* buy = kit::Button(row->transform(), "Buy" + caption + "Button",
                                      {{1.0f, 0.5f}, {-24.0f, 0.0f}, {300.0f, 160.0f}, {1.0f, 0.5f}}, "", Style::Primary);
  engine::GameObject* coin = kit::CoinIcon(buy->transform(), "Coin", {{0.0f, 0.5f}, {24.0f, 0.0f}, {72.0f, 72.0f}, {0.0f, 0.5f}});
  // Shared by the price and its strike. Both hang from the right edge, so when UIManager changes
  // the bar's width it grows to the left, over the right-aligned digits. Three digits at size 50
  // make a bar of 3 * 50 * 0.7 + 12 = 117 units.
  const Place pricePlace{{1.0f, 0.5f}, {-24.0f, 0.0f}, {190.0f, kit::BUTTON * 1.3f}, {1.0f, 0.5f}};
  engine::UIText* price = kit::Text(buy->transform(), "Price", pricePlace, "100", kit::BUTTON, engine::TextAnchor::MiddleRight);
  price->SetColor(kit::DARK_TEXT);
  price->SetShadow(false);
  // A red bar struck through the price (only the price) while it cannot be paid; the shop sizes
  // it to the price's digits.
  engine::UIImage* strike = kit::Image(buy->transform(), "Strike", {pricePlace.anchor, pricePlace.position, {100.0f, 8.0f}, pricePlace.pivot},
                                       kit::LOCKED, "Square");
  return {row, icon, value, buy, coin->GetComponent<engine::UIImage>(), price, &strike->gameObject()};
}

// Builds the shop inside the menu panel, so it disappears together with the menu, and fills the
// shop's half of UIManager's fields. The manager and menu pointers must be set by now.
void BuildShop(Screens& screens, engine::Transform& menuPanel) {
  kit::Popup shop = kit::MakePopup(menuPanel, "UpgradePopup", {980.0f, 1120.0f}, "UPGRADES");
  engine::Transform& panel = *shop.body;
  UIManager::Fields& fields = screens.manager->fields();
  // Appended, not assigned: BuildMenu has already put the menu's own counter in this list, and
  // UIManager writes the balance to every text in it.
  fields.moneyText.emplace_back(CoinCounter(panel, "Balance", Place::At({0.0f, 340.0f}, {600.0f, 90.0f}), kit::HEADING));
  const ShopEntry power = BuildShopEntry(panel, "PowerEntry", "POWER", 140.0f, true);
  const ShopEntry health = BuildShopEntry(panel, "HealthEntry", "HEALTH", -150.0f, false);
  fields.powerValueText.emplace_back(power.value);
  fields.healthValueText.emplace_back(health.value);
  fields.powerPriceText = power.price;
  fields.healthPriceText = health.price;
  fields.powerUpgradeImage = power.icon;
  fields.healthUpgradeImage = health.icon;
  fields.powerUpgradeCoinIcon = power.coin;
  fields.healthUpgradeCoinIcon = health.coin;
  fields.powerPriceStrike = power.strike;
  fields.healthPriceStrike = health.strike;
  fields.powerEntry = power.row;
  fields.healthEntry = health.row;
  // The face is the image on the button's own object. UIManager colours it directly, because the
  // dimming skips objects that carry a button.
  fields.powerBuyImage = power.buy->GetComponent<engine::UIImage>();
  fields.healthBuyImage = health.buy->GetComponent<engine::UIImage>();
  // A local copy for the lambdas. Capturing `screens` by reference would leave them with a
  // dangling one, as the bundle is a local of Awake and is gone before the first press.
  UIManager* manager = screens.manager;
  OnClick(power.buy, [manager] { manager->OnPowerUpgradeClick(); });
  OnClick(health.buy, [manager] { manager->OnHealthUpgradeClick(); });
  UIMenu* menu = screens.menu;
  engine::UIButton* close = kit::Button(panel, "CloseButton", {{0.5f, 0.0f}, {0.0f, kit::PADDING}, {480.0f, 150.0f}, {0.5f, 0.0f}},
                                        "CLOSE", Style::Secondary);
  OnClick(close, [menu] { menu->UpgradePopupActivity(false); });
  // The pop-up's close event takes the same path as the close button, so OnPopUpActive is raised
  // whichever way the shop is closed.
  shop.popup->onClose().AddListener([menu] { menu->UpgradePopupActivity(false); });
  // The content went into the body, but it is the root that the menu shows and hides.
  menu->fields().upgradePopup = shop.root;
}

engine::GameObject* BuildMenu(Screens& screens) {
  engine::GameObject* menuPanel = kit::Node(*screens.root, "Menu", Place::Fill());
  engine::Transform& panel = menuPanel->transform();
  // A soft band behind the captions keeps them legible over the bright field.
  kit::Image(panel, "Band", AtHeight(0.76f, {1080.0f, 520.0f}), engine::Color(0.05f, 0.08f, 0.12f, 0.45f), "Square");
  kit::Text(panel, "Title", AtHeight(0.84f, {1000.0f, 140.0f}), "BRICKFIRE", kit::TITLE * 1.2f);
  engine::UIText* caption = kit::Text(panel, "LevelCaption", AtHeight(0.70f, {900.0f, 110.0f}), "LEVEL 1", kit::TITLE);
  screens.manager->fields().moneyText.emplace_back(
      CoinCounter(panel, "Coins", TopRight({-SIDE_MARGIN, -TOP_MARGIN}, {520.0f, 90.0f}), kit::HEADING));

  UIMenu* menu = screens.menu;
  engine::UIButton* start = kit::Button(panel, "StartButton", AtHeight(0.30f, {640.0f, 190.0f}), "START", Style::Primary);
  kit::LabelOf(*start)->SetFontSize(kit::TITLE * 0.8f);
  OnClick(start, [menu] { menu->OnStartGame(); });
  // At -225 and 225 the two 420 wide buttons span -435 to -15 and 15 to 435, with 30 between them.
  // The positive offset equals the default of UIMenu's `_settingsBesideX`, which UpdateInfo
  // applies again later, so a new spacing has to be set in both places.
  engine::UIButton* upgrade = kit::Button(panel, "UpgradeButton", AtHeight(0.19f, {420.0f, 150.0f}, -225.0f), "UPGRADE", Style::Secondary);
  OnClick(upgrade, [menu] { menu->UpgradePopupActivity(true); });
  UISettings* settings = screens.settings;
  engine::UIButton* gear = kit::Button(panel, "SettingsButton", AtHeight(0.19f, {420.0f, 150.0f}, 225.0f), "SETTINGS", Style::Secondary);
  OnClick(gear, [settings] { settings->Open(); });

  menu->fields().levelValueText = caption;
  menu->fields()._buttonUpgrade = &upgrade->gameObject();
  menu->fields()._buttonSettings = &gear->gameObject();
  screens.manager->fields().UIMenu = menu;
  screens.manager->fields().upgradeButtonImage = upgrade->GetComponent<engine::UIImage>();
  engine::GameObject* badge =
      kit::CoinIcon(upgrade->transform(), "Badge", {{1.0f, 1.0f}, {-6.0f, -6.0f}, {72.0f, 72.0f}});
  kit::Text(badge->transform(), "Mark", Place::Fill(), "!", kit::BODY)->SetColor(kit::DARK_TEXT);
  // UIManager switches this object on while something can be bought; the "!" is its child and
  // follows it.
  screens.manager->fields().upgradeBadge = badge;
  // Built last, so the pop-up is the menu's last child and draws over the captions and buttons.
  BuildShop(screens, panel);
  return menuPanel;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] HUD
// ---------------------------------------------------------------------------------------------

// The backing of the top band, drawn first so that everything of the band stands on it.
HudBand* BuildBand(engine::Transform& panel) {
  engine::UIImage* band = kit::Image(panel, "Band", TopCentre(0.0f, {1080.0f, 380.0f}), kit::BAND, "Square");
  // Anchored to the band's bottom edge and pivoted at its own top, so the 70 units of fade start
  // exactly where the band ends, whatever the band's height.
  engine::UIImage* edge =
      kit::Image(band->transform(), "Edge", {{0.5f, 0.0f}, {0.0f, 0.0f}, {1080.0f, 70.0f}, {0.5f, 1.0f}}, kit::BAND,
                 "FadeDown");
  auto* owner = band->gameObject().AddComponent<HudBand>();
  owner->fields().edge = edge->GetComponent<engine::RectTransform>();
  // Returned because the boss bar keeps a reference to the band.
  return owner;
}

// Under the progress bar: the fight's name on the left, the bar, the hit points on the right.
void BuildBossBar(engine::Transform& panel, HudBand* band) {
  // The row starts 392 below the canvas top, 12 under the band as built at 380. The component sits
  // on this row and the bar is a separate child, so switching the bar off does not switch off its
  // owner.
  engine::GameObject* row = kit::Node(panel, "BossBarSlot", TopCentre(-TOP_MARGIN - 272.0f, {860.0f, 64.0f}));
  auto* owner = row->AddComponent<UIBossBar>();
  engine::GameObject* bar = kit::Node(row->transform(), "BossBar", Place::Fill());
  UIBossBar::Fields& fields = owner->fields();
  fields.bar = bar;
  fields.band = band;
  fields.nameText = kit::Text(bar->transform(), "Name", {{0.0f, 0.5f}, {0.0f, 0.0f}, {250.0f, 60.0f}, {0.0f, 0.5f}},
                              UIBossBar::MINI_BOSS_NAME, kit::CAPTION + 4.0f, engine::TextAnchor::MiddleLeft);
  fields.nameText->SetColor(kit::WARNING_TEXT);
  // The three parts share the row's 860 units with gaps of 10: the name takes 0 to 250, the bar
  // 260 to 700 and the hit points 710 to 860.
  engine::UIImage* back = kit::Image(bar->transform(), "Back", {{0.0f, 0.5f}, {260.0f, 0.0f}, {440.0f, 40.0f}, {0.0f, 0.5f}},
                                     kit::BAR_BACK, "Rounded");
  // Eight units smaller than the back both ways, which leaves a rim of 4 on each side.
  engine::UIImage* fill = kit::Image(back->transform(), "Fill", Place::At({0.0f, 0.0f}, {432.0f, 32.0f}), kit::DANGER, "Rounded");
  // A filled image empties by its fill amount, so the rectangle and the rim around it stay as they
  // are.
  fill->SetType(engine::UIImage::Type::Filled);
  fill->SetFillMethod(engine::UIImage::FillMethod::Horizontal);
  fields.fillImage = fill;
  fields.hpText = kit::Text(bar->transform(), "HP", {{1.0f, 0.5f}, {0.0f, 0.0f}, {150.0f, 60.0f}, {1.0f, 0.5f}}, "0",
                            kit::CAPTION + 8.0f, engine::TextAnchor::MiddleRight);
}

// A hand of the engine's shapes, pointing up: a palm, four fingers with the index raised, a
// thumb, each white over a dark copy that outlines it on the bright field.
void BuildHand(engine::Transform& parent) {
  const engine::Color outline(0.08f, 0.1f, 0.14f, 0.85f);
  struct Piece {
    const char* name;
    glm::vec2 position;
    glm::vec2 size;
  };
  // Positions are centres measured from the middle of the hand. The index reaches up to 40 + 60 =
  // 100 while the middle finger stops at 35, which makes the hand point. The touch ring below
  // repeats the index's x of -30, so the two move together.
  const Piece pieces[] = {
      {"Palm", {0.0f, -40.0f}, {104.0f, 100.0f}},   {"Index", {-30.0f, 40.0f}, {34.0f, 120.0f}},
      {"Middle", {4.0f, 0.0f}, {32.0f, 70.0f}},     {"Ring", {34.0f, -6.0f}, {30.0f, 60.0f}},
      {"Little", {60.0f, -16.0f}, {26.0f, 48.0f}},  {"Thumb", {-62.0f, -40.0f}, {30.0f, 64.0f}},
  };
  // All outlines go down before any white piece. In a single pass, a finger's dark outline would
  // cover the edge of the neighbour drawn before it. The extra 12 units make a border of 6 on each
  // side.
  for (const Piece& piece : pieces) {
    kit::Image(parent, std::string(piece.name) + "Outline", Place::At(piece.position, piece.size + glm::vec2(12.0f)), outline);
  }
  for (const Piece& piece : pieces) kit::Image(parent, piece.name, Place::At(piece.position, piece.size), kit::WHITE);
  // Where the fingertip touches the glass.
  kit::Image(parent, "Touch", Place::At({-30.0f, 118.0f}, {70.0f, 70.0f}), engine::Color(1.0f, 1.0f, 1.0f, 0.9f), "Frame");
}

void BuildDragHint(engine::Transform& hud) {
  engine::GameObject* hint = kit::Node(hud, "DragHint", AtHeight(0.36f, {700.0f, 360.0f}));
  kit::Text(hint->transform(), "Caption", {{0.5f, 1.0f}, {0.0f, 0.0f}, {700.0f, kit::HEADING * 1.3f}, {0.5f, 1.0f}},
            "Drag to move", kit::HEADING);
  // The track the finger slides along, with a stop at each end.
  kit::Image(hint->transform(), "Track", Place::At({0.0f, 20.0f}, {440.0f, 12.0f}), engine::Color(1.0f, 1.0f, 1.0f, 0.55f), "Button");
  // 220 is half of the track's 440, so each stop is centred on an end of it.
  for (const float side : {-1.0f, 1.0f}) {
    kit::Image(hint->transform(), side < 0.0f ? "LeftStop" : "RightStop", Place::At({220.0f * side, 20.0f}, {34.0f, 34.0f}),
               engine::Color(1.0f, 1.0f, 1.0f, 0.75f), "Circle");
  }
  // The height puts the fingertip on the track: the touch ring sits at 118 inside the hand, and
  // 118 - 98 = 20, the track's own y.
  engine::GameObject* hand = kit::Node(hint->transform(), "Hand", Place::At({0.0f, -98.0f}, {180.0f, 260.0f}));
  BuildHand(hand->transform());
  // Added to the HUD panel and not to the hint, so that hiding the hint does not disable the
  // component that controls it.
  auto* owner = hud.gameObject().AddComponent<DragHint>();
  owner->fields()._hint = hint;
  owner->fields()._hand = hand->GetComponent<engine::RectTransform>();
}

// Builds the play screen, with empty slot nodes where DockPlayPieces later hangs the scene's own
// pieces. The slot names must match the ones used there.
engine::GameObject* BuildHud(Screens& screens) {
  engine::GameObject* hud = kit::Node(*screens.root, "Game", Place::Fill());
  engine::Transform& panel = hud->transform();
  HudBand* band = BuildBand(panel);
  engine::UIButton* pause = kit::Button(panel, "PauseButton", TopLeft({SIDE_MARGIN, -TOP_MARGIN}, {132.0f, 132.0f}), "II",
                                        Style::Secondary);
  // Nothing is captured, since the pause state and the UIPause instance are looked up at the
  // press. While the game is paused already, the press is ignored.
  OnClick(pause, [] {
    if (!ProjectContext::PauseManager().IsPaused()) UIPause::Show();
  });
  engine::UIText* coins = CoinCounter(panel, "Coins", TopRight({-SIDE_MARGIN, -TOP_MARGIN - 20.0f}, {360.0f, 90.0f}), kit::HEADING);
  // The same list later receives the win panel's counter, so both show the coins of the current
  // level.
  screens.manager->fields().inGameMoneyText.emplace_back(coins);
  // The coin of the counter, where a punching coin of the play pieces may take its place.
  for (engine::Transform* piece : coins->transform().parent()->children()) {
    // DockPlayPieces searches for the new name. Without the rename it would find no slot, the
    // still coin would stay, and UIManager's `coinUi` would remain unset.
    if (piece->gameObject().name() == "Coin") piece->gameObject().SetName("CoinIconSlot");
  }
  // Where the level title, the progress bar and the boss warning go.
  kit::Node(panel, "LevelTitleSlot", TopCentre(-TOP_MARGIN, {560.0f, 90.0f}));
  // Below the pause button and the coins, whose row it would otherwise cross.
  kit::Node(panel, "ProgressBarSlot", TopCentre(-TOP_MARGIN - 175.0f, {720.0f, 60.0f}));
  // Clear of the band and its boss bar, above the tank.
  kit::Node(panel, "BossWarningSlot", AtHeight(0.64f, {900.0f, 200.0f}));
  // Given the band built above, which is why the band's owner is kept in a local.
  BuildBossBar(panel, band);
  BuildDragHint(panel);
  return hud;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Pause, settings, win
// ---------------------------------------------------------------------------------------------

// Buttons stacked down a panel from its top, below the title.
Place Stacked(int index, float width = 640.0f) {
  // Tops lie at 230, 420, 610 and 800 below the panel's top for indices 0 to 3, and a height of
  // 150 leaves 40 between rows. The third button of the pause panel ends at 760 of its 860 units;
  // a fourth would run past the bottom.
  return {{0.5f, 1.0f}, {0.0f, -230.0f - 190.0f * static_cast<float>(index)}, {width, 150.0f}, {0.5f, 1.0f}};
}

void BuildPause(Screens& screens) {
  kit::Popup pause = kit::MakePopup(*screens.root, "Pause", {820.0f, 860.0f}, "PAUSED");
  UIPause* owner = screens.pause;
  engine::UIButton* resume = kit::Button(*pause.body, "ResumeButton", Stacked(0), "RESUME", Style::Primary);
  OnClick(resume, [owner] { owner->OnContinue(); });
  UISettings* settings = screens.settings;
  engine::UIButton* gear = kit::Button(*pause.body, "SettingsButton", Stacked(1), "SETTINGS", Style::Secondary);
  OnClick(gear, [settings] { settings->Open(); });
  engine::UIButton* leave = kit::Button(*pause.body, "LeaveButton", Stacked(2), "LEAVE LEVEL", Style::Danger);
  OnClick(leave, [owner] { owner->OnLeaveGame(); });
  // Closing the pause menu means continuing, so play resumes instead of the frame merely
  // vanishing. While a leave ad is awaited, OnContinue returns early and the frame stays.
  pause.popup->onClose().AddListener([owner] { owner->OnContinue(); });
  owner->fields().pauseFrame = pause.root;
  owner->fields().leaveButton = &leave->gameObject();
}

void BuildSettings(Screens& screens) {
  kit::Popup popup = kit::MakePopup(*screens.root, "Settings", {900.0f, 1230.0f}, "SETTINGS");
  UISettings::Fields& fields = screens.settings->fields();
  fields.settingsPopup = popup.root;
  fields.effectsToggle = kit::Toggle(*popup.body, "EffectsToggle", Stacked(0, 800.0f), "SOUND EFFECTS");
  fields.musicToggle = kit::Toggle(*popup.body, "MusicToggle", Stacked(1, 800.0f), "MUSIC");
  fields.vibrationToggle = kit::Toggle(*popup.body, "VibrationToggle", Stacked(2, 800.0f), "VIBRATION");
  fields.reduceMotionToggle = kit::Toggle(*popup.body, "ReduceMotionToggle", Stacked(3, 800.0f), "REDUCE MOTION");
  UISettings* settings = screens.settings;
  engine::UIButton* close = kit::Button(*popup.body, "CloseButton", {{0.5f, 0.0f}, {0.0f, kit::PADDING}, {480.0f, 150.0f}, {0.5f, 0.0f}},
                                        "CLOSE", Style::Secondary);
  OnClick(close, [settings] { settings->Close(); });
  // Goes through Close like the button, so both ways out run the same code.
  popup.popup->onClose().AddListener([settings] { settings->Close(); });
}

engine::GameObject* BuildWin(Screens& screens) {
  // No onClose listener is added to this pop-up, unlike the shop, pause and settings. The back
  // key's component gets its own reference to UIWin in Awake.
  kit::Popup win = kit::MakePopup(*screens.root, "Win", {860.0f, 760.0f}, "LEVEL COMPLETE!", false);
  kit::Text(*win.body, "Earned", Place::At({0.0f, 110.0f}, {700.0f, kit::BODY * 1.3f}), "COINS EARNED", kit::BODY);
  screens.manager->fields().inGameMoneyText.emplace_back(
      CoinCounter(*win.body, "Coins", Place::At({0.0f, 10.0f}, {420.0f, 100.0f}), kit::TITLE * 0.8f));
  UIWin* owner = screens.win;
  engine::UIButton* next = kit::Button(*win.body, "NextButton",
                                       {{0.5f, 0.0f}, {0.0f, kit::PADDING}, {640.0f, 170.0f}, {0.5f, 0.0f}}, "NEXT LEVEL",
                                       Style::Primary);
  OnClick(next, [owner] { owner->OnNextLevel(); });
  owner->fields().winPanel = win.root;
  return win.root;
}

}  // namespace

// Declared outside the unnamed namespace, which gives it external linkage. Awake uses the returned
// object without a check, so it must not be null.
engine::GameObject* BuildLose(engine::Transform& root, UIManager& manager);

// The order matters: inactive canvas, controllers, prices, panels, and activation at the end. A
// Build function moved above the components it wires would dereference a null pointer.
void UIScreens::Awake() {
  engine::GameObject* canvas = world().CreateGameObject("Screens Canvas", &transform());
  canvas->SetActive(false);  // the screens wake once they have their pieces
  canvas->AddComponent<engine::Canvas>()->SetSortingOrder(_fields._sortingOrder);
  Screens screens;
  screens.root = &canvas->transform();
  screens.main = canvas->AddComponent<UIMain>();
  screens.menu = canvas->AddComponent<UIMenu>();
  screens.manager = canvas->AddComponent<UIManager>();
  // The prices must be in place before the canvas wakes, because UIManager::Start works out the
  // top levels from them.
  screens.manager->fields().basePowerPrice = _fields.basePowerPrice;
  screens.manager->fields().baseHealthPrice = _fields.baseHealthPrice;
  screens.pause = canvas->AddComponent<UIPause>();
  screens.win = canvas->AddComponent<UIWin>();
  canvas->AddComponent<engine::AudioSource>();  // the music
  screens.settings = canvas->AddComponent<UISettings>();

  UIMain::Fields& panels = screens.main->fields();
  // Each builder returns the top object of its screen for UIMain, and fills the other controllers'
  // fields on the way.
  panels._menu = BuildMenu(screens);
  panels._game = BuildHud(screens);
  panels._win = BuildWin(screens);
  panels._lose = BuildLose(*screens.root, *screens.manager);
  // Pause and settings come after the panels they open over, and settings after pause, because it
  // can be opened from the pause menu and has to draw above it.
  BuildPause(screens);
  BuildSettings(screens);
  UIBackKey::Fields& back = canvas->AddComponent<UIBackKey>()->fields();
  // The lose component sits on its own panel and is looked up there, while the win component is on
  // the canvas and already at hand.
  back._uiLose = panels._lose->GetComponent<UILose>();
  back._uiWin = screens.win;
  _canvas = canvas;
  // Kept for DockPlayPieces, which searches the slots under it.
  _hud = panels._game;
  // From here on the controllers start up and read their fields, so nothing may be left to wire
  // after this line, except the pieces docked in Start, which UIManager checks for before use.
  canvas->SetActive(true);
}

void UIScreens::Start() { DockPlayPieces(); }

// Moves the scene's play pieces into the HUD's slots. Without "BossHUD" or the HUD nothing
// happens; a single missing piece or slot skips only that piece and leaves its reference in
// UIManager unset.
void UIScreens::DockPlayPieces() {
  engine::GameObject* pieces = world().Find("BossHUD");
  engine::GameObject* hud = _hud.Get();
  if (!pieces || !hud) return;
  // Inactive objects are searched too, as the game panel may be hidden at this point. The first
  // match wins, so a slot's name has to be unique within the HUD.
  const auto slot = [hud](std::string_view name) -> engine::Transform* {
    std::vector<engine::RectTransform*> rects;
    hud->GetComponentsInChildren(rects, true);
    for (engine::RectTransform* rect : rects) {
      if (rect->gameObject().name() == name) return &rect->transform();
    }
    return nullptr;
  };
  const auto dock = [&](std::string_view piece, std::string_view into) -> engine::GameObject* {
    // The full path tells the piece "BossHUD/Coins" from the HUD's own counter row, which is also
    // called "Coins". A piece that has been moved is no longer under this path, so a second
    // docking would not find it.
    engine::GameObject* object = world().Find(std::string("BossHUD/") + std::string(piece));
    engine::Transform* target = slot(into);
    if (!object || !target) return nullptr;
    object->transform().SetParent(target, false);
    if (auto* rect = object->GetComponent<engine::RectTransform>()) {
      // Both anchors in the middle and a zero position put the piece's pivot at the centre of the
      // slot, wherever it stood before. Its size delta is left alone.
      rect->SetAnchorMin({0.5f, 0.5f});
      rect->SetAnchorMax({0.5f, 0.5f});
      rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    return object;
  };
  // The instance is used unchecked: UIManager must be registered by now, which is why the canvas
  // was activated in Awake.
  UIManager::Fields& fields = UIManager::Instance()->fields();
  if (engine::GameObject* title = dock("LevelTitle", "LevelTitleSlot")) {
    fields.levelTitle = title->GetComponent<LevelTitle>();
  }
  // The progress bar and the warning are only moved; no controller here needs a reference to them.
  dock("LevelProgress", "ProgressBarSlot");
  dock("BossWarning", "BossWarningSlot");
  if (engine::GameObject* coin = dock("Coins", "CoinIconSlot")) {
    // The punching coin takes the place of the counter's still one.
    engine::GameObject& still = coin->transform().parent()->gameObject();
    // Only the image is disabled, not its object: the punching coin is now a child of it and would
    // vanish along with it.
    if (auto* image = still.GetComponent<engine::UIImage>()) image->SetEnabled(false);
    for (engine::Transform* part : still.transform().children()) {
      // The docked coin is in the same list of children, so it has to be spared.
      if (part != &coin->transform()) part->gameObject().SetActive(false);
    }
    fields.coinUi = coin->GetComponent<CoinsUI>();
  }
}

void UIScreens::LoadFields(engine::FieldReader& reader) {
  reader.Read(_fields);
  // A price of 0 or less would hand out every level of the upgrade for nothing.
  if (_fields.basePowerPrice < 1) reader.context().Fail("basePowerPrice", "must be at least 1 coin");
  // PriceOf only scales the base: 1 gives 1, 2, 4, 8 for the first levels, whereas 0 stays 0
  // however many levels are bought.
  if (_fields.baseHealthPrice < 1) reader.context().Fail("baseHealthPrice", "must be at least 1 coin");
}

}  // namespace game
