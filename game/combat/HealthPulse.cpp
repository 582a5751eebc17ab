/*
 * Blends the fill's material colour towards `_color` each frame, and puts the saved colour back
 * when pulsing ends or the component is disabled.
 */
#include "game/combat/HealthPulse.h"

#include <cmath>
#include <numbers>

#include "engine/ColorFields.h"
#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "game/frame/ReduceMotion.h"

namespace game {

void HealthPulse::Update() {
  const HealthBar* bar = _fields._healthBar.Get();
  engine::MeshRenderer* fill = _fields._fill.Get();
  if (!bar || !fill) return;
  if (!bar->IsShown() || bar->Progress() >= _fields._below || ReduceMotion::IsOn()) {
    Stop();
    return;
  }
  engine::Material& material = fill->material();
  // Saved only on the first pulsing frame: later the material holds a blend, and saving that would
  // lose the true colour.
  if (!_pulsing) {
    _pulsing = true;
    _own = material.color;
  }
  const float turn = 2.0f * std::numbers::pi_v<float>;
  // Swings between 0 and 1: at 2 Hz, 0.125 s gives 0.5 and 0.25 s gives 1.
  const float beat = 0.5f - 0.5f * std::cos(turn * _fields._hertz * engine::Time::time());
  material.color = engine::Color(_own.r + (_fields._color.r - _own.r) * beat,
                                 _own.g + (_fields._color.g - _own.g) * beat,
                                 _own.b + (_fields._color.b - _own.b) * beat, _own.a);
}

void HealthPulse::OnDisable() { Stop(); }

void HealthPulse::Stop() {
  // Without a pulse begun, `_own` holds no saved colour to restore.
  if (!_pulsing) return;
  _pulsing = false;
  if (engine::MeshRenderer* fill = _fields._fill.Get()) fill->material().color = _own;
}

void HealthPulse::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
