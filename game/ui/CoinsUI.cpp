/*
 * Remembers the icon's resting scale on waking and swings the scale around it in a routine that
 * runs once per frame. Every punch starts from that resting scale and ends on it, whether it
 * finishes or is cut short by the next one.
 */
#include "game/ui/CoinsUI.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/content/Fields.h"

namespace game {

void CoinsUI::Awake() {
  if (engine::GameObject* icon = _fields.coinIcon.Get())
    _startScale = icon->transform().localScale();
}

void CoinsUI::UpdateCoins(double /*value*/) {
  // Stop first, then reset: a stopped routine never reaches its own reset, so the scale and the
  // flag may be left mid-swing.
  StopRoutine(_punch);
  ResetScale();
  _punch = StartRoutine(Punch());
}

void CoinsUI::ResetScale() {
  _punching = false;
  if (engine::GameObject* icon = _fields.coinIcon.Get())
    icon->transform().SetLocalScale(_startScale);
}

engine::Routine CoinsUI::Punch() {
  _punching = true;
  // The lower bound keeps the division below from dividing by zero when the duration is set to 0.
  const float duration = std::max(_fields.punchScaleDuration, 1e-4f);
  const double start = engine::Time::timeAsDouble();
  for (;;) {
    const float t = static_cast<float>(engine::Time::timeAsDouble() - start) / duration;
    if (t >= 1.0f) break;
    // A decaying oscillation with full elasticity: it swings both ways and settles at the start.
    const float offset = _fields.punchScaleValue * (1.0f - t) *
                         std::sin(t * static_cast<float>(VIBRATIONS) * 3.14159265f);
    // With a punch value of 0.1, t = 0.05 gives 1.095 times the resting scale and t = 0.15 gives
    // 0.915.
    if (engine::GameObject* icon = _fields.coinIcon.Get())
      icon->transform().SetLocalScale(_startScale * (1.0f + offset));
    co_await engine::NextFrame{};
  }
  ResetScale();
  _punch = {};
}

void CoinsUI::LoadFields(engine::FieldReader& reader) {
  reader.Read(_fields);
}

}  // namespace game
