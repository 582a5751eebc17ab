/*
 * Keeps the menu's caption and buttons in step with storage, at start and on each menu event, and
 * turns a start press into the Play status.
 */
#include "game/ui/UIMenu.h"

#include "engine/content/Fields.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/PrivacyPolicy.h"
#include "game/frame/ProjectContext.h"

namespace game {

void UIMenu::Start() {
  _onMenu = GameStatus::MenuE.Subscribe([this] { UpdateInfo(); });
  UpdateInfo();
}

void UIMenu::OnStartGame() {
  GameStatus& status = ProjectContext::GameStatus();
  if (status.CurrentStatus() != GameStatus::Status::Menu) return;
  // The consent panel covers everything until it is answered: no run starts under it.
  if (PrivacyPolicy::IsShow()) return;
  // Closed before the status changes, so whatever reacts to Play finds the shop already hidden.
  UpgradePopupActivity(false);
  status.SetStatus(GameStatus::Status::Play);
}

void UIMenu::UpdateInfo() {
  const GameStorage& storage = ProjectContext::Storage();
  if (engine::UIText* caption = _fields.levelValueText.Get()) {
    caption->SetText("LEVEL " + std::to_string(storage.CurrentLevel()));
  }
  const bool upgrades = storage.CountGamePlay() > 0;
  if (engine::GameObject* button = _fields._buttonUpgrade.Get()) button->SetActive(upgrades);
  if (engine::GameObject* settings = _fields._buttonSettings.Get()) {
    if (auto* rect = settings->GetComponent<engine::RectTransform>()) {
      // Only x is written; the height set by the layout stays.
      rect->SetAnchoredPosition({upgrades ? _fields._settingsBesideX : 0.0f, rect->anchoredPosition().y});
    }
  }
}

void UIMenu::UpgradePopupActivity(bool active) {
  engine::GameObject* popup = _fields.upgradePopup.Get();
  // With no pop-up wired, no event goes out either. With one, the event is raised on every call,
  // even when the visibility stays the same.
  if (!popup) return;
  popup->SetActive(active);
  OnPopUpActive.Raise(active);
}

bool UIMenu::IsUpgradePopupOpen() const {
  const engine::GameObject* popup = _fields.upgradePopup.Get();
  return popup && popup->activeSelf();
}

void UIMenu::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
