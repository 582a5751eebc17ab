#include "game/ui/UIPause.h"

#include "engine/content/Fields.h"
#include "engine/Application.h"
#include "engine/DebugLogger.h"
#include "game/ads/Advertising.h"
#include "game/frame/ProjectContext.h"

namespace game {

UIPause::UIPause() { _dontDestroyOnLoad = false; }

void UIPause::LoadFields(engine::FieldReader& reader) {
  Singleton::LoadFields(reader);
  reader.Read(_fields);
}

void UIPause::InitializationSingleton() {
  _onMenu = GameStatus::MenuE.Subscribe([this] {
    if (engine::GameObject* frame = _fields.pauseFrame.Get()) frame->SetActive(false);
    _isWaitShow = false;
  });
  // A phone game stops when the player looks away, and waits for them in the pause menu.
  _onFocus = engine::Application::focusChanged().Subscribe([this](bool focused) {
    if (!focused && ProjectContext::IsPlaying()) OnPause();
  });
  // A leave interstitial that fails to show must not keep the player in the pause menu.
  _onFailShow = AdvertisingModuleElement::OnFailShowEvent.Subscribe([this](AdvertisingModuleElement&) {
    if (!_isWaitShow) return;
    _isWaitShow = false;
    LeaveNow();
  });
}

void UIPause::DestroySingleton() {
  _onMenu.Reset();
  _onFocus.Reset();
  _onFailShow.Reset();
}

void UIPause::Show() { Instance()->OnPause(); }

void UIPause::OnPause() {
  if (engine::GameObject* leave = _fields.leaveButton.Get()) {
    leave->SetActive(ProjectContext::GameStatus().CurrentStatus() != GameStatus::Status::Menu);
  }
  if (engine::GameObject* frame = _fields.pauseFrame.Get()) frame->SetActive(true);
  ProjectContext::PauseManager().SetPaused(true);
}

void UIPause::OnContinue() {
  if (_isWaitShow) return;
  if (engine::GameObject* frame = _fields.pauseFrame.Get()) frame->SetActive(false);
  ProjectContext::PauseManager().SetPaused(false);
}

bool UIPause::IsOpen() const {
  const engine::GameObject* frame = _fields.pauseFrame.Get();
  return frame && frame->activeSelf();
}

void UIPause::OnLeaveGame() {
  if (_isWaitShow) return;
  using Ad = Advertising;
  if (Ad::ChackedTimer(Ad::Type::Interstitial, Ad::Placement::Level_Leave) == Ad::StatusReady::Ready) {
    Ad::TryShow(Ad::Type::Interstitial, Ad::Placement::Level_Leave);
    _isWaitShow = true;
    // Whatever the ad's outcome, the level is left; the menu's event clears the wait.
    Ad::Show(Ad::Type::Interstitial, Ad::Placement::Level_Leave, [](bool) { LeaveNow(); });
    return;
  }
  engine::DebugLogger::LogWarning("Can't show Advertising Leave. Is not redy!");
  LeaveNow();
}

void UIPause::LeaveNow() {
  ProjectContext::PauseManager().SetPaused(false);
  // A failed show reports itself twice (the unit's event and the show's callback): one return.
  if (ProjectContext::GameStatus().CurrentStatus() == GameStatus::Status::Menu) return;
  ProjectContext::GameStatus().SetStatus(GameStatus::Status::Menu);
}

}  // namespace game
