// The lose panel of the screens (see UIScreens.h): what ended the run and how far it came, the
// coins of the run, the continue offer with the labelled countdown that holds the replay button
// back, and the replay button.

#include "engine/World.h"
#include "game/combat/Player.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/RunRecord.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UIContinueButton.h"
#include "game/ui/UILose.h"
#include "game/ui/UIManager.h"

namespace game {

engine::GameObject* BuildLose(engine::Transform& root, UIManager& manager) {
  using kit::Place;
  kit::Popup lose = kit::MakePopup(root, "Lose", {860.0f, 1160.0f}, "TANK DESTROYED", false);
  engine::Transform& panel = *lose.body;
  // What ended the run and how far it came, under the title.
  engine::UIText* reason = kit::Text(panel, "Reason", Place::At({0.0f, 370.0f}, {760.0f, kit::BODY * 1.3f}), "", kit::BODY);
  engine::UIText* progress =
      kit::Text(panel, "Progress", Place::At({0.0f, 310.0f}, {760.0f, kit::CAPTION * 1.3f}), "", kit::CAPTION);
  progress->SetColor(kit::SECONDARY);
  kit::Text(panel, "Earned", Place::At({0.0f, 220.0f}, {700.0f, kit::BODY * 1.3f}), "COINS EARNED", kit::BODY);
  engine::GameObject* coins = kit::Node(panel, "Coins", Place::At({0.0f, 130.0f}, {420.0f, 100.0f}));
  kit::CoinIcon(coins->transform(), "Coin", {{0.0f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f}, {0.0f, 0.5f}});
  manager.fields().inGameMoneyText.emplace_back(
      kit::Text(coins->transform(), "Value", {{1.0f, 0.5f}, {0.0f, 0.0f}, {300.0f, 100.0f}, {1.0f, 0.5f}}, "0",
                kit::TITLE * 0.8f, engine::TextAnchor::MiddleLeft));

  engine::UIButton* resume = kit::Button(panel, "ContinueButton", Place::At({0.0f, -50.0f}, {640.0f, 170.0f}),
                                         "CONTINUE", kit::Style::Primary);
  engine::UIText* video = kit::Text(resume->transform(), "Video",
                                    {{0.5f, 0.0f}, {0.0f, 10.0f}, {600.0f, kit::CAPTION * 1.2f}, {0.5f, 0.0f}},
                                    "WATCH A VIDEO", kit::CAPTION);
  video->SetColor(kit::DARK_TEXT);
  video->SetShadow(false);
  // The countdown until the replay button comes: a label and a bar that fills along its track
  // (children, so that all come and go together).
  engine::UIImage* countdown = kit::Image(panel, "Countdown", Place::At({0.0f, -240.0f}, {640.0f, 20.0f}),
                                          kit::SECONDARY, "Button");
  countdown->SetType(engine::UIImage::Type::Filled);
  countdown->SetFillAmount(0.0f);
  kit::Image(countdown->transform(), "Track", Place::Fill(), engine::Color(1.0f, 1.0f, 1.0f, 0.15f), "Button");
  engine::UIText* countdownLabel =
      kit::Text(countdown->transform(), "Label", {{0.5f, 1.0f}, {0.0f, 12.0f}, {640.0f, kit::CAPTION * 1.3f}, {0.5f, 0.0f}},
                "", kit::CAPTION);
  engine::UIButton* replay = kit::Button(panel, "ReplayButton",
                                         {{0.5f, 0.0f}, {0.0f, kit::PADDING}, {640.0f, 150.0f}, {0.5f, 0.0f}}, "REPLAY",
                                         kit::Style::Secondary);

  auto* owner = lose.root->AddComponent<UILose>();
  UILose::Fields& fields = owner->fields();
  fields._player = root.gameObject().world().FindObjectOfType<Player>(true);
  fields._buttonReplay = &replay->gameObject();
  fields._buttonContinue = &resume->gameObject();
  fields._continueHideElement = countdown;
  fields._countdownText = countdownLabel;
  fields._reasonText = reason;
  fields._progressText = progress;
  // On the canvas, which stays active while the run goes on behind hidden panels.
  fields._runRecord = root.gameObject().AddComponent<RunRecord>();
  replay->onClick().AddListener([owner] { owner->OnRestart(); });

  auto* offer = resume->gameObject().AddComponent<UIContinueButton>();
  offer->fields()._uiLose = owner;
  offer->fields()._textLoading = kit::LabelOf(*resume);
  offer->fields()._textVideo = video;
  resume->onClick().AddListener([offer] { offer->OnContinue(); });
  return lose.root;
}

}  // namespace game
