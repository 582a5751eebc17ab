#include "game/ui/UIWin.h"

#include "engine/content/Fields.h"
#include "game/frame/ProjectContext.h"

namespace game {

void UIWin::Start() {
  // In the frame after the win, which is lighter than the one the boss dies in (see UIMain).
  _onWin = GameStatus::WinE.Subscribe([this] { StartRoutine(ShowNextFrame()); });
}

engine::Routine UIWin::ShowNextFrame() {
  co_await engine::NextFrame{};
  if (ProjectContext::GameStatus().CurrentStatus() != GameStatus::Status::Win) co_return;
  if (engine::GameObject* panel = _fields.winPanel.Get()) panel->SetActive(true);
}

void UIWin::OnNextLevel() {
  engine::GameObject* panel = _fields.winPanel.Get();
  if (!panel || !panel->activeSelf()) return;
  // A panel left showing after the status has moved on must not force the game back to the menu.
  if (ProjectContext::GameStatus().CurrentStatus() != GameStatus::Status::Win) return;
  panel->SetActive(false);
  ProjectContext::PauseManager().SetPaused(false);
  ProjectContext::GameStatus().SetStatus(GameStatus::Status::Menu);
}

void UIWin::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
