/*
 * Blinks a warning text and icon a fixed number of times, then hides the warning object.
 * ShowBossWarning, reached from the generator's event, a debug key or an outside caller, starts
 * the Blink routine, which fades frame by frame through SetAlpha. SetAlpha writes _alpha and the
 * loops in Blink test it, so the fade also runs to its end when the text or icon is unset.
 */
#include "game/ui/UIBoss.h"

#include "engine/Input.h"
#include "engine/SmoothDamp.h"
#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "game/battlefield/Generator.h"
#include "game/frame/DebugTools.h"

namespace game {

void UIBoss::Awake() {
  if (_fields.showOnBossPrepare) {
    _onBossPrepare = Generator::OnBossPrepare.Subscribe([this] { ShowBossWarning(); });
  }
}

void UIBoss::OnDestroy() {
  _onBossPrepare.Reset();
}

void UIBoss::Update() {
  // A development shortcut, for --debug runs only: A is a steering key for players.
  if (DebugTools::Enabled() && engine::Input::GetKeyDown(engine::KeyCode::A)) ShowBossWarning();
}

void UIBoss::ShowBossWarning() {
  if (engine::GameObject* warning = _fields.warning.Get()) warning->SetActive(true);
  // Two running blinks would pull the same _alpha and _velocity in different directions, so the
  // old one stops first.
  StopRoutine(_blink);
  _blink = StartRoutine(Blink());
}

void UIBoss::SetAlpha(float alpha) {
  _alpha = alpha;
  if (engine::UIText* text = _fields.bossText.Get()) {
    engine::Color color = text->color();
    color.a = alpha;
    text->SetColor(color);
  }
  if (engine::UIImage* icon = _fields.bossIcon.Get()) {
    engine::Color color = icon->color();
    color.a = alpha;
    icon->SetColor(color);
  }
}

engine::Routine UIBoss::Blink() {
  _blinking = true;
  for (int blink = 0; blink < BLINKS; ++blink) {
    SetAlpha(_fields.maxAlpha);
    _velocity = 0.0f;
    // With the default fields this fade runs until alpha is 0.1 or less and then jumps to 0; the
    // rise ends at 0.9 or more.
    while (_alpha > _fields.minAlpha + SNAP) {
      co_await engine::NextFrame{};
      SetAlpha(engine::SmoothDamp(_alpha, _fields.minAlpha, _velocity, _fields.smoothTime,
                          engine::Time::deltaTime()));
    }
    SetAlpha(_fields.minAlpha);
    _velocity = 0.0f;
    while (_alpha < _fields.maxAlpha - SNAP) {
      co_await engine::NextFrame{};
      SetAlpha(engine::SmoothDamp(_alpha, _fields.maxAlpha, _velocity, _fields.smoothTime,
                          engine::Time::deltaTime()));
    }
  }
  _blinking = false;
  _blink = {};
  if (engine::GameObject* warning = _fields.warning.Get()) warning->SetActive(false);
}

void UIBoss::LoadFields(engine::FieldReader& reader) {
  reader.Read(_fields);
}

}  // namespace game
