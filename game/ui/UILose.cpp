/*
 * Fills in the lose panel when it is enabled and decides between offering a continue and a plain
 * replay. OnEnable writes the reason and progress, then either starts a countdown that Update runs
 * with the replay button hidden, or shows that button at once. The continue button reports through
 * SetVideoAvailable, which can end the countdown early, and calls ContinueGame on a reward. Both
 * ways out lift the pause and then set the game status.
 */
#include "game/ui/UILose.h"

#include <cmath>
#include <string>

#include "engine/DebugLogger.h"
#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "engine/ui/UIButton.h"
#include "game/ads/Advertising.h"
#include "game/bosses/LevelManager.h"
#include "game/combat/Player.h"
#include "game/frame/ProjectContext.h"
#include "game/ui/RunRecord.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/UIContinueButton.h"

namespace game {
void UILose::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

// There is no default case: Other and any value not listed end at the general sentence.
std::string_view UILose::ReasonOf(DamageSource cause) {
  switch (cause) {
    case DamageSource::Block:
      return "Rammed by a block";
    case DamageSource::BossShell:
      return "Hit by the boss's shells";
    case DamageSource::Rocket:
      return "Hit by the boss's rockets";
    case DamageSource::EnemyShell:
      return "Shot by an enemy tank";
    case DamageSource::Other:
      break;
  }
  return "Worn down in battle";
}

void UILose::Awake() {
  _countContinue = 0.0f;
  // A count of 0 permits an offer, ContinueGame makes it 1 and so withholds the next one, and
  // reaching the menu brings it back to 0.
  _onMenu = GameStatus::MenuE.Subscribe([this] { _countContinue = 0.0f; });
}

void UILose::OnEnable() {
  _isWaitRestart = false;
  const RunRecord* record = _fields._runRecord.Get();
  if (engine::UIText* reason = _fields._reasonText.Get(); reason && record) {
    reason->SetText(std::string(ReasonOf(record->lastDeathCause())));
  }
  if (engine::UIText* progress = _fields._progressText.Get(); progress && record) {
    const LevelManager* levels = LevelManager::Instance();
    // Sub-levels count from 0, so the first reads as stage 1, the same as with no LevelManager.
    const int stage = levels ? levels->currentSubLevel() + 1 : 1;
    const int passed = record->formationsPassed();
    progress->SetText("Stage " + std::to_string(stage) + " \xC2\xB7 " + std::to_string(passed) +
                      (passed == 1 ? " formation passed" : " formations passed"));
  }
  const Player* player = _fields._player.Get();
  const bool offer = player && player->CountAbilityActive() >= MIN_ABILITY_LEVELS && _countContinue <= 0.0f;
  // If showing the button runs its OnEnable, that calls SetVideoAvailable; the countdown and
  // replay button are settled after it, so this method has the last word.
  kit::Show(_fields._buttonContinue, offer);
  _timeShow = engine::Time::timeAsDouble();
  // No real count is -1, so the first Update of a countdown writes the label.
  _secondsShown = -1;
  if (offer && UIContinueButton::VideoMayCome()) {
    _counting = true;
    kit::Show(_fields._buttonReplay, false);
    if (engine::UIImage* indicator = _fields._continueHideElement.Get()) {
      indicator->SetFillAmount(0.0f);
      indicator->gameObject().SetActive(true);
    }
  } else {
    HideCountdown();
    ShowReplay(true);
  }
}

void UILose::SetVideoAvailable(bool available) {
  if (available) {
    // The replay button, when it shows already, steps back to the secondary choice.
    if (!_counting) ShowReplay(false);
    return;
  }
  HideCountdown();
  ShowReplay(true);
}

void UILose::ShowReplay(bool primary) {
  engine::GameObject* replay = _fields._buttonReplay.Get();
  if (!replay) return;
  replay->SetActive(true);
  if (auto* button = replay->GetComponent<engine::UIButton>()) {
    kit::SetStyle(*button, primary ? kit::Style::Primary : kit::Style::Secondary);
  }
}

void UILose::HideCountdown() {
  _counting = false;
  if (engine::UIImage* indicator = _fields._continueHideElement.Get()) {
    indicator->SetFillAmount(0.0f);
    indicator->gameObject().SetActive(false);
  }
}

void UILose::Update() {
  if (!_counting) return;
  const double elapsed = engine::Time::timeAsDouble() - _timeShow;
  if (elapsed > _fields._timeWait) {
    HideCountdown();
    // The continue is still on offer, so replay comes out as the secondary button.
    ShowReplay(false);
    return;
  }
  if (engine::UIImage* indicator = _fields._continueHideElement.Get()) {
    indicator->SetFillAmount(static_cast<float>(elapsed / _fields._timeWait));
  }
  // The label changes once a second, not every frame.
  const int seconds = static_cast<int>(std::ceil(_fields._timeWait - elapsed));
  // Rounded up: with a wait of 5, 0.3 seconds gone leaves 4.7 and reads 5, while 4.2 gone leaves
  // 0.8 and reads 1.
  if (seconds != _secondsShown) {
    _secondsShown = seconds;
    if (engine::UIText* label = _fields._countdownText.Get()) label->SetText("REPLAY IN " + std::to_string(seconds));
  }
}

void UILose::OnBack() {
  // While the countdown hides the replay button, the back key does nothing.
  const engine::GameObject* replay = _fields._buttonReplay.Get();
  if (replay && replay->activeInHierarchy()) OnRestart();
}

void UILose::ContinueGame() {
  _countContinue += 1.0f;
  ProjectContext::PauseManager().SetPaused(false);
  ProjectContext::GameStatus().SetStatus(GameStatus::Status::Play);
}

void UILose::OnRestart() {
  if (_isWaitRestart) return;
  // Held until the panel is next enabled, so a second press cannot ask for another ad.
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

// Static, so the ad's completion needs no live panel to reach the menu.
void UILose::ToMenu() {
  ProjectContext::PauseManager().SetPaused(false);
  ProjectContext::GameStatus().SetStatus(GameStatus::Status::Menu);
}

}  // namespace game
