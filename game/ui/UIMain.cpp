#include "game/ui/UIMain.h"

#include "engine/content/Fields.h"
#include "game/frame/ProjectContext.h"

namespace game {
namespace {
void SetActive(const engine::Ref<engine::GameObject>& panel, bool active) {
  if (engine::GameObject* object = panel.Get()) object->SetActive(active);
}
}  // namespace

void UIMain::Awake() {
  _onChangeStatus = GameStatus::ChangeStatusE.Subscribe(
      [this](GameStatus::Status, GameStatus::Status status) { Switch(status); });
  Switch(ProjectContext::GameStatus().CurrentStatus());
}

void UIMain::Switch(GameStatus::Status status) {
  using Status = GameStatus::Status;
  SetActive(_fields._menu, status == Status::Menu);
  SetActive(_fields._game, status == Status::Play);
  SetActive(_fields._win, status == Status::Win);
  if (status == Status::Lose) {
    Invoke([this] { SetActive(_fields._lose, true); }, LOSE_DELAY);
  } else {
    SetActive(_fields._lose, false);
  }
}

void UIMain::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
