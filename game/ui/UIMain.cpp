/*
 * Subscribes to status changes and then applies the current status once by hand, so the panels are
 * right from waking even when no change follows. Each pass decides the panels from the new status
 * alone, with no memory of the old one.
 */
#include "game/ui/UIMain.h"

#include "engine/content/Fields.h"
#include "game/frame/ProjectContext.h"
#include "game/ui/ScreenKit.h"

namespace game {
void UIMain::Awake() {
  _onChangeStatus = GameStatus::ChangeStatusE.Subscribe(
      [this](GameStatus::Status, GameStatus::Status status) { Switch(status); });
  Switch(ProjectContext::GameStatus().CurrentStatus());
}

void UIMain::Switch(GameStatus::Status status) {
  using Status = GameStatus::Status;
  kit::Show(_fields._menu, status == Status::Menu);
  kit::Show(_fields._game, status == Status::Play);
  kit::Show(_fields._win, status == Status::Win);
  if (status == Status::Lose) {
    Invoke([this] { kit::Show(_fields._lose, true); }, LOSE_DELAY);
  } else {
    kit::Show(_fields._lose, false);
  }
}

void UIMain::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
