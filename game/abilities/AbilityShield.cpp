/*
 * A single coroutine runs both phases of the cycle, and LevelChange alone starts or stops it. The
 * phases share the clock `time`, which PlayedTime advances once per frame and which goes back to
 * zero at each switch. Protection is a flag written onto the player, so a reset has to clear it
 * here as well as end the routine.
 */
#include "game/abilities/AbilityShield.h"

#include "engine/content/Fields.h"
#include "engine/Time.h"
#include "game/combat/Player.h"

namespace game {
namespace {

// Seconds before the end of the up phase at which the bubble hides, shows, hides and shows.
constexpr float BLINK_HIDE_1 = 1.1f;
constexpr float BLINK_SHOW_1 = 0.8f;
constexpr float BLINK_HIDE_2 = 0.5f;
constexpr float BLINK_SHOW_2 = 0.2f;

}  // namespace

void AbilityShield::LoadFields(engine::FieldReader& reader) {
  Ability::LoadFields(reader);
  reader.Read(_fields);
}

void AbilityShield::LevelChange() {
  if (Level() < 0) {
    canGrade = true;
    SetProtected(false);
    StopRoutine(_routine);
    _routine = {};
    ShowBubble(false);
    return;
  }
  canGrade = false;
  isShieldVisible = true;
  SetProtected(true);
  // The routine does not zero the clock on entry, so it is done before the start.
  time = 0.0f;
  ShowBubble(true);
  // Two live routines would both add to `time` and run the cycle at double speed.
  StopRoutine(_routine);
  _routine = StartRoutine(ShieldRoutine());
}

float AbilityShield::PlayedTime() {
  return CurrentStatus() == GameStatus::Status::Play && !IsPause() ? engine::Time::deltaTime()
                                                                    : 0.0f;
}

engine::Routine AbilityShield::ShieldRoutine() {
  for (;;) {
    while (time <= _fields.shieldDuration) {
      co_await engine::EndOfFrame{};
      time += PlayedTime();
      const float remaining = _fields.shieldDuration - time;
      // The tests go from long to short and the last match wins: at 0.4 s left the first three
      // match, so the bubble is hidden.
      if (remaining < BLINK_HIDE_1) isShieldVisible = false;
      if (remaining < BLINK_SHOW_1) isShieldVisible = true;
      if (remaining < BLINK_HIDE_2) isShieldVisible = false;
      if (remaining < BLINK_SHOW_2) isShieldVisible = true;
      ShowBubble(isShieldVisible);
    }
    ShowBubble(false);
    SetProtected(false);
    time = 0.0f;
    while (time <= _fields.gradeDelay) {
      co_await engine::EndOfFrame{};
      time += PlayedTime();
    }
    SetProtected(true);
    time = 0.0f;
  }
}

void AbilityShield::SetProtected(bool isProtected) {
  if (Player* player = _fields._player.Get()) player->isHasShield = isProtected;
}

void AbilityShield::ShowBubble(bool show) {
  if (engine::GameObject* bubble = _fields._shieldEffect.Get()) bubble->SetActive(show);
}

}  // namespace game
