// The lose panel of the screens (see UIScreens.h): the coins of the run, the continue offer
// with the countdown that holds the replay button back, and the replay button.

#include "engine/World.h"
#include "game/combat/Player.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UIContinueButton.h"
#include "game/ui/UILose.h"
#include "game/ui/UIManager.h"

namespace game {

// Lays out the pieces of the panel, attaches UILose to the pop-up's root and UIContinueButton to
// the continue button, and returns that root. The pieces come first because the fields and
// listeners set at the end point at them. A press on replay goes straight to UILose, while a press
// on continue goes to UIContinueButton, which holds the UILose as well.
engine::GameObject* BuildLose(engine::Transform& root, UIManager& manager) {
  using kit::Place;
  kit::Popup lose = kit::MakePopup(root, "Lose", {860.0f, 1040.0f}, "TANK DESTROYED", false);
  engine::Transform& panel = *lose.body;
  kit::Text(panel, "Earned", Place::At({0.0f, 290.0f}, {700.0f, kit::BODY * 1.3f}), "COINS EARNED", kit::BODY);
  // The row is 420 wide: the icon takes 100 at its left edge and the value 300 at its right edge,
  // which leaves a gap of 20.
  engine::GameObject* coins = kit::Node(panel, "Coins", Place::At({0.0f, 190.0f}, {420.0f, 100.0f}));
  kit::CoinIcon(coins->transform(), "Coin", {{0.0f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f}, {0.0f, 0.5f}});
  // The value is added to the manager's list beside the texts already there, so the panel keeps no
  // handle on it; each call of this function adds one more entry.
  manager.fields().inGameMoneyText.emplace_back(
      kit::Text(coins->transform(), "Value", {{1.0f, 0.5f}, {0.0f, 0.0f}, {300.0f, 100.0f}, {1.0f, 0.5f}}, "0",
                kit::TITLE * 0.8f, engine::TextAnchor::MiddleLeft));

  engine::UIButton* resume = kit::Button(panel, "ContinueButton", Place::At({0.0f, -20.0f}, {640.0f, 170.0f}),
                                         "CONTINUE", kit::Style::Primary);
  engine::UIText* video = kit::Text(resume->transform(), "Video",
                                    {{0.5f, 0.0f}, {0.0f, 10.0f}, {600.0f, kit::CAPTION * 1.2f}, {0.5f, 0.0f}},
                                    "WATCH A VIDEO", kit::CAPTION);
  video->SetColor(kit::DARK_TEXT);
  video->SetShadow(false);
  // The label moves up by 16 to leave room for the caption along the button's bottom edge.
  kit::LabelOf(*resume)->transform().gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 16.0f});
  // The countdown until the replay button comes: a bar that fills along its track (a child, so
  // that both come and go together).
  engine::UIImage* countdown = kit::Image(panel, "Countdown", Place::At({0.0f, -150.0f}, {640.0f, 20.0f}),
                                          kit::SECONDARY, "Button");
  countdown->SetType(engine::UIImage::Type::Filled);
  countdown->SetFillAmount(0.0f);
  kit::Image(countdown->transform(), "Track", Place::Fill(), engine::Color(1.0f, 1.0f, 1.0f, 0.15f), "Button");
  engine::UIButton* replay = kit::Button(panel, "ReplayButton",
                                         {{0.5f, 0.0f}, {0.0f, kit::PADDING}, {640.0f, 150.0f}, {0.5f, 0.0f}}, "REPLAY",
                                         kit::Style::Secondary);

  auto* owner = lose.root->AddComponent<UILose>();
  UILose::Fields& fields = owner->fields();
  // Looked up once, while the panel is built, so a Player that joins the world later is not picked
  // up here.
  fields._player = root.gameObject().world().FindObjectOfType<Player>(true);
  fields._buttonReplay = &replay->gameObject();
  fields._buttonContinue = &resume->gameObject();
  fields._continueHideElement = countdown;
  // The listener holds a bare pointer, so the UILose must live as long as the button can be
  // pressed.
  replay->onClick().AddListener([owner] { owner->OnRestart(); });

  auto* offer = resume->gameObject().AddComponent<UIContinueButton>();
  offer->fields()._uiLose = owner;
  // This is the label that reads CONTINUE, not a text of its own, so anything written to it
  // replaces that word.
  offer->fields()._textLoading = kit::LabelOf(*resume);
  resume->onClick().AddListener([offer] { offer->OnContinue(); });
  return lose.root;
}

}  // namespace game
