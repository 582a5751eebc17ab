/*
 * Scales and toggles a bar's pieces, with at most one delayed hide waiting, since showing and
 * hiding both cancel the earlier one.
 */
#include "game/combat/HealthBar.h"

#include <algorithm>

#include "engine/content/Fields.h"

namespace game {

void HealthBar::Initialization() {
  // A second pass could read a fill already shortened by SetProgress and take it for the full
  // width.
  if (_isInitialized) return;
  _isInitialized = true;
  if (engine::GameObject* fill = _fields._fill.Get()) {
    _fillWidth = fill->transform().localScale().x;
  }
}

void HealthBar::ShowBar() {
  CancelInvoke(_hide);
  _hide = {};
  SetShown(true);
}

void HealthBar::HideBar(float delay) {
  CancelInvoke(_hide);
  if (delay <= 0.0f) {
    _hide = {};
    SetShown(false);
    return;
  }
  _hide = Invoke([this] { SetShown(false); }, delay);
}

void HealthBar::SetProgress(float progress) {
  _progress = std::clamp(progress, 0.0f, 1.0f);
  if (engine::GameObject* fill = _fields._fill.Get()) {
    glm::vec3 scale = fill->transform().localScale();
    // Scaled from the remembered width so that calls don't compound: width 2 at progress 0.25
    // gives 0.5 each time.
    scale.x = _fillWidth * _progress;
    fill->transform().SetLocalScale(scale);
  }
}

void HealthBar::SetShown(bool shown) {
  _isShown = shown;
  if (engine::GameObject* bar = _fields._bar.Get()) bar->SetActive(shown);
}

void HealthBar::LoadFields(engine::FieldReader& reader) {
  reader.Read(_fields);
}

}  // namespace game
