/*
 * Keeps one on/off value and redraws the track, knob and word from it whenever it changes. A press
 * and a call from code both go through SetIsOn, which differs only in whether the listeners are
 * told.
 */
#include "game/ui/UIToggle.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "game/ui/ScreenKit.h"

namespace game {
namespace {
constexpr float KNOB_TRAVEL = 50.0f;  // canvas units either side of the track's middle
}  // namespace

void UIToggle::SetPieces(engine::UIImage* track, engine::UIImage* knob, engine::UIText* state) {
  _track = track;
  _knob = knob;
  _state = state;
  // Drawn at once, so new pieces match a value that was set before they came.
  Show();
}

void UIToggle::Awake() {
  if (auto* button = GetComponent<engine::UIButton>()) {
    button->onClick().AddListener([this] { SetIsOn(!_isOn, true); });
  }
}

void UIToggle::SetIsOn(bool on, bool notify) {
  _isOn = on;
  // Shown before the listeners run, so they find the switch already in its new state.
  Show();
  if (notify) _onValueChanged.Invoke(on);
}

void UIToggle::Show() {
  if (engine::UIImage* track = _track.Get()) {
    track->SetColor(_isOn ? kit::PRIMARY : engine::Color(0.35f, 0.38f, 0.44f, 1.0f));
  }
  if (engine::UIImage* knob = _knob.Get()) {
    auto* rect = knob->GetComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({_isOn ? KNOB_TRAVEL : -KNOB_TRAVEL, 0.0f});
  }
  if (engine::UIText* state = _state.Get()) state->SetText(_isOn ? "ON" : "OFF");
}

}  // namespace game
