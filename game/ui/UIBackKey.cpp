/*
 * Turns a press of Escape into at most one action. OnBack asks the layers from the front backwards
 * (ad, consent, pop-ups, game status) and stops at the first that applies, so the order of the
 * checks decides who gets the key.
 */
#include "game/ui/UIBackKey.h"

#include "engine/Input.h"
#include "engine/content/Fields.h"
#include "game/ads/Advertising.h"
#include "game/ads/PrivacyPolicy.h"
#include "game/frame/ProjectContext.h"
#include "game/ui/UILose.h"
#include "game/ui/UIPause.h"
#include "game/ui/UIPopup.h"
#include "game/ui/UIWin.h"

namespace game {

void UIBackKey::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

void UIBackKey::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnBack();
}

void UIBackKey::OnBack() {
  if (Advertising::IsShowAdvertising()) return;
  // The consent is answered only by its button; its document view closes back to it.
  if (PrivacyPolicy::IsShow()) {
    if (PrivacyPolicy* consent = PrivacyPolicy::Instance()) consent->OnCloseDocument();
    return;
  }
  // A press that closes a pop-up ends here; otherwise closing the pause menu could fall through to
  // the Play case and open it again.
  if (UIPopup::CloseTop()) return;
  switch (ProjectContext::GameStatus().CurrentStatus()) {
    case GameStatus::Status::Play:
      if (!ProjectContext::PauseManager().IsPaused()) UIPause::Show();
      return;
    case GameStatus::Status::Lose:
      if (UILose* lose = _fields._uiLose.Get()) lose->OnBack();
      return;
    case GameStatus::Status::Win:
      if (UIWin* win = _fields._uiWin.Get()) win->OnNextLevel();
      return;
    default:
      return;
  }
}

}  // namespace game
