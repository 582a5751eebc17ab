/*
 * Shows or hides the steering lesson and swings its hand. OnEnable decides whether the hint
 * appears, Update animates it until the player steers, and _steered then keeps a later OnEnable
 * from bringing it back.
 */
#include "game/ui/DragHint.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/content/Fields.h"
#include "game/combat/PlayerControl.h"
#include "game/frame/ProjectContext.h"

namespace game {

void DragHint::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

bool DragHint::IsShown() const {
  const engine::GameObject* hint = _fields._hint.Get();
  return hint && hint->activeInHierarchy();
}

void DragHint::OnEnable() {
  if (!_control) _control = world().FindObjectOfType<PlayerControl>();
  const bool firstRun = ProjectContext::Storage().CountGamePlay() <= 1;
  if (engine::GameObject* hint = _fields._hint.Get()) hint->SetActive(firstRun && !_steered);
}

void DragHint::Hide() {
  if (engine::GameObject* hint = _fields._hint.Get()) hint->SetActive(false);
}

void DragHint::Update() {
  engine::GameObject* hint = _fields._hint.Get();
  if (!hint || !hint->activeSelf()) return;
  if (const PlayerControl* control = _control.Get(); control && (control->IsDragging() || control->IsKeySteering())) {
    _steered = true;
    Hide();
    return;
  }
  if (engine::RectTransform* hand = _fields._hand.Get()) {
    // Real time: the hint moves on while a perk choice or the pause holds play still.
    constexpr float TAU = 6.2831853f;
    // One sine cycle per _period: with a travel of 170 and a period of 1.6, x is 170 at 0.4 s, 0
    // at 0.8 s and -170 at 1.2 s. The period is a divisor, so it must not be zero.
    const float x = _fields._travel * std::sin(engine::Time::unscaledTime() * TAU / _fields._period);
    hand->SetAnchoredPosition({x, hand->anchoredPosition().y});
  }
}

}  // namespace game
