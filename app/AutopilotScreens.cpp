#include "app/AutopilotScreens.h"

#include <array>
#include <string_view>
#include <vector>

#include "engine/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Letterbox.h"
#include "engine/ui/UIText.h"
#include "game/frame/ProjectContext.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UIManager.h"

namespace app {
namespace {

using Status = game::GameStatus::Status;

// Buttons looked for first on a panel the screens do not know (the perk choice).
constexpr std::array<std::string_view, 3> PREFERRED_BUTTONS{"Continue", "Next", "Replay"};

struct Buttons {
  std::vector<engine::UIButton*> all;

  // The pressable button named exactly `name` whose parent chain has an object named `within`.
  engine::UIButton* Named(std::string_view name, std::string_view within = "") const {
    // Goes by the order of the list: of several buttons that match, the first is returned.
    for (engine::UIButton* button : all) {
      if (button->gameObject().name() != name) continue;
      if (within.empty()) return button;
      for (const engine::Transform* t = button->transform().parent(); t; t = t->parent()) {
        if (t->gameObject().name() == within) return button;
      }
    }
    return nullptr;
  }
};

engine::UIButton* InMenu(const Buttons& buttons, bool shops) {
  if (!shops) {
    // The shop may have opened by itself on the return to the menu: shut it unused.
    if (engine::UIButton* close = buttons.Named("CloseButton", "UpgradePopup")) return close;
    return buttons.Named("StartButton");
  }
  const game::UIManager* shop = game::UIManager::Instance();
  if (engine::UIButton* close = buttons.Named("CloseButton", "UpgradePopup")) {
    // The shop is open: buy what the coins pay for, the cheaper first, then close it (also when
    // what is left is at its top).
    const bool power = shop->CanBuyPower();
    const bool health = shop->CanBuyHealth();
    if (power && (!health || shop->currentPowerPrice() <= shop->currentHealthPrice())) {
      return buttons.Named("BuyPOWERButton");
    }
    if (health) return buttons.Named("BuyHEALTHButton");
    return close;
  }
  const bool affordable = shop->CanBuyPower() || shop->CanBuyHealth();
  if (engine::UIButton* upgrade = buttons.Named("UpgradeButton"); upgrade && affordable) {
    return upgrade;
  }
  return buttons.Named("StartButton");
}

// With any label but CONTINUE the choice falls to ReplayButton, and the answer is null while that
// one cannot be pressed either.
engine::UIButton* AfterLoss(const Buttons& buttons) {
  if (engine::UIButton* resume = buttons.Named("ContinueButton")) {
    // Wait while the video loads; take the offer while it stands.
    const engine::UIText* label = game::kit::LabelOf(*resume);
    if (label && label->text() == "CONTINUE") return resume;
  }
  return buttons.Named("ReplayButton");
}

}  // namespace

engine::UIButton* ChooseScreenButton(const engine::World& world, bool shops) {
  Buttons buttons;
  for (engine::UIButton* button : world.ComponentsOfType<engine::UIButton>()) buttons.all.push_back(button);
  std::erase_if(buttons.all, [](const engine::UIButton* button) {
    return !button->isActiveAndEnabled() || !button->interactable();
  });
  if (buttons.all.empty()) return nullptr;
  if (engine::UIButton* close = buttons.Named("CloseButton", "Settings")) return close;
  if (engine::UIButton* resume = buttons.Named("ResumeButton")) return resume;
  switch (game::ProjectContext::GameStatus().CurrentStatus()) {
    case Status::Menu:
      return InMenu(buttons, shops);
    case Status::Win:
      return buttons.Named("NextButton");
    case Status::Lose:
      return AfterLoss(buttons);
    default:
      break;
  }
  for (std::string_view word : PREFERRED_BUTTONS) {
    for (engine::UIButton* button : buttons.all) {
      if (button->gameObject().name().find(word) != std::string::npos) return button;
    }
  }
  // The HUD's own pause button is never the answer to a panel.
  for (engine::UIButton* button : buttons.all) {
    if (button->gameObject().name() != "PauseButton") return button;
  }
  return nullptr;
}

glm::vec2 ButtonPoint(const engine::UIButton& button) {
  const auto* graphic = button.GetComponent<engine::UIGraphic>();
  const glm::vec2 centre = graphic ? graphic->CanvasRect().center() : glm::vec2(0.0f);
  // The canvas is fitted to the current screen size on each call, the same way GameSession fits it
  // for the event system, so the press lands on the button after a resize too.
  const engine::CanvasSpace space({static_cast<float>(engine::Screen::width()),
                                   static_cast<float>(engine::Screen::height())});
  return space.CanvasToViewport(centre);
}

}  // namespace app
