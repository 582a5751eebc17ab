/*
 * Chooses on each activation between offering a continue and showing the replay button, and lets
 * Update bring the replay button back once the offer has stood long enough. Both ways out lift the
 * pause and then set the game status: ContinueGame to play, ToMenu to the menu. The continue count
 * outlives a single activation and is cleared by Awake and by the menu event.
 */
#include "game/ui/UILose.h"

#include <string>

#include "engine/DebugLogger.h"
#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "game/ads/Advertising.h"
#include "game/combat/Player.h"
#include "game/frame/ProjectContext.h"
#include "game/ui/ScreenKit.h"

namespace game {
void UILose::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

void UILose::Awake() {
  _countContinue = 0.0f;
  _onMenu = GameStatus::MenuE.Subscribe([this] { _countContinue = 0.0f; });
}

void UILose::OnEnable() {
  _isWaitRestart = false;
  const Player* player = _fields._player.Get();
  // Three perk levels and no continue so far give an offer; two levels, a continue already used or
  // a missing player do not.
  const bool offer = player && player->CountAbilityActive() >= MIN_ABILITY_LEVELS && _countContinue <= 0.0f;
  if (offer) {
    _timeShow = engine::Time::timeAsDouble();
    kit::Show(_fields._buttonContinue, true);
    kit::Show(_fields._buttonReplay, false);
  } else {
    _timeShow = 0.0;
    kit::Show(_fields._buttonContinue, false);
    kit::Show(_fields._buttonReplay, true);
  }
  if (engine::UIImage* indicator = _fields._continueHideElement.Get()) {
    indicator->SetFillAmount(0.0f);
    indicator->gameObject().SetActive(offer);
  }
}

void UILose::Update() {
  const engine::GameObject* replay = _fields._buttonReplay.Get();
  // The replay button's own active flag doubles as the countdown's state: once it is showing,
  // there is nothing left to time.
  if (!replay || replay->activeSelf()) return;
  const double elapsed = engine::Time::timeAsDouble() - _timeShow;
  engine::UIImage* indicator = _fields._continueHideElement.Get();
  if (elapsed > _fields._timeWait) {
    if (indicator) {
      indicator->SetFillAmount(0.0f);
      indicator->gameObject().SetActive(false);
    }
    kit::Show(_fields._buttonReplay, true);
  } else if (indicator) {
    // The fill is the share of the wait that has passed: 2 of 5 seconds gives 0.4.
    indicator->SetFillAmount(static_cast<float>(elapsed / _fields._timeWait));
  }
}

void UILose::ContinueGame() {
  // With the count above zero, the next OnEnable makes no further offer.
  _countContinue += 1.0f;
  ProjectContext::PauseManager().SetPaused(false);
  ProjectContext::GameStatus().SetStatus(GameStatus::Status::Play);
}

void UILose::OnRestart() {
  // The flag stays set until the panel is enabled again, so a press during the interstitial cannot
  // ask for a second one.
  if (_isWaitRestart) return;
  _isWaitRestart = true;
  using Ad = Advertising;
  if (Ad::ChackedTimer(Ad::Type::Interstitial, Ad::Placement::Level_Replay) == Ad::StatusReady::Ready) {
    Ad::TryShow(Ad::Type::Interstitial, Ad::Placement::Level_Replay);
    // Whatever the ad's outcome, the player goes to the menu.
    Ad::Show(Ad::Type::Interstitial, Ad::Placement::Level_Replay, [](bool) { ToMenu(); });
    return;
  }
  engine::DebugLogger::LogWarning("Can't show Advertising Replay. Is not redy!");
  ToMenu();
}

// Static and independent of the panel's fields, so the ad's callback can run it even if the panel
// has gone by then.
void UILose::ToMenu() {
  ProjectContext::PauseManager().SetPaused(false);
  ProjectContext::GameStatus().SetStatus(GameStatus::Status::Menu);
}

}  // namespace game
