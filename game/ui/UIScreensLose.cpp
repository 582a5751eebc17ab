// The lose panel of the screens (see UIScreens.h).

#include "game/frame/ProjectContext.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UIManager.h"

namespace game {

engine::GameObject* BuildLose(engine::Transform& root, UIManager& manager) {
  using kit::Place;
  kit::Popup lose = kit::MakePopup(root, "Lose", {860.0f, 1000.0f}, "TANK DESTROYED", false);
  kit::Text(*lose.body, "Earned", Place::At({0.0f, 250.0f}, {700.0f, kit::BODY * 1.3f}), "COINS EARNED", kit::BODY);
  engine::GameObject* coins = kit::Node(*lose.body, "Coins", Place::At({0.0f, 150.0f}, {420.0f, 100.0f}));
  kit::CoinIcon(coins->transform(), "Coin", {{0.0f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f}, {0.0f, 0.5f}});
  manager.fields().inGameMoneyText.emplace_back(
      kit::Text(coins->transform(), "Value", {{1.0f, 0.5f}, {0.0f, 0.0f}, {300.0f, 100.0f}, {1.0f, 0.5f}}, "0",
                kit::TITLE * 0.8f, engine::TextAnchor::MiddleLeft));
  engine::UIButton* replay = kit::Button(*lose.body, "ReplayButton",
                                         {{0.5f, 0.0f}, {0.0f, kit::PADDING}, {640.0f, 150.0f}, {0.5f, 0.0f}}, "REPLAY",
                                         kit::Style::Secondary);
  replay->onClick().AddListener([] {
    if (ProjectContext::GameStatus().CurrentStatus() != GameStatus::Status::Lose) return;
    ProjectContext::PauseManager().SetPaused(false);
    ProjectContext::GameStatus().SetStatus(GameStatus::Status::Menu);
  });
  return lose.root;
}

}  // namespace game
