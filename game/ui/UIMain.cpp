#include "game/ui/UIMain.h"

#include "engine/content/Fields.h"
#include "game/frame/ProjectContext.h"
#include "game/ui/ScreenKit.h"

namespace game {
void UIMain::Awake() {
  _onChangeStatus = GameStatus::ChangeStatusE.Subscribe(
      [this](GameStatus::Status, GameStatus::Status status) {
        // A won level's frame is the busiest of the run (the boss dies, its report goes out):
        // the panels change in the next, where play is over anyway.
        if (status == GameStatus::Status::Win) {
          StartRoutine(SwitchNextFrame());
        } else {
          Switch(status);
        }
      });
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

engine::Routine UIMain::SwitchNextFrame() {
  co_await engine::NextFrame{};
  Switch(ProjectContext::GameStatus().CurrentStatus());
}

void UIMain::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
