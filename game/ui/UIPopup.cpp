/*
 * Keeps a shared list of enabled pop-ups: OnEnable appends and OnDisable removes. CloseTop hides
 * nothing itself; it invokes the close listeners, and the list shrinks when one of them disables
 * the pop-up.
 */
#include "game/ui/UIPopup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace game {

bool UIPopup::CloseTop() {
  std::vector<engine::Ref<UIPopup>>& open = *_open;
  // Pop-ups that are gone leave empty references; dropping them first means the last entry is a
  // live one.
  std::erase_if(open, [](const engine::Ref<UIPopup>& popup) { return !popup; });
  if (open.empty()) return false;
  UIPopup* top = open.back().Get();
  top->_onClose.Invoke();
  return true;
}

bool UIPopup::AnyOpen() {
  return std::any_of(_open->begin(), _open->end(), [](const auto& popup) { return bool(popup); });
}

void UIPopup::OnEnable() {
  _open->emplace_back(this);
  if (_panel) StartRoutine(GrowIn());
}

void UIPopup::OnDisable() {
  std::erase_if(*_open, [this](const engine::Ref<UIPopup>& popup) { return popup == this; });
  // A pop-up closed partway through growing would otherwise keep its reduced scale.
  if (engine::GameObject* panel = _panel.Get()) panel->transform().SetLocalScale(glm::vec3(1.0f));
}

engine::Routine UIPopup::GrowIn() {
  // Real time: the pause menu opens while play is paused, and a pause holds no clock still.
  const float start = engine::Time::unscaledTime();
  for (;;) {
    const float t = std::min(1.0f, (engine::Time::unscaledTime() - start) / OPEN_SECONDS);
    // Fast at first, then slowing: at half the time t is 0.5, eased is 0.75 and the scale is
    // 0.975.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    engine::GameObject* panel = _panel.Get();
    if (!panel) co_return;
    panel->transform().SetLocalScale(glm::vec3(OPEN_SCALE + (1.0f - OPEN_SCALE) * eased));
    if (t >= 1.0f) co_return;
    co_await engine::NextFrame{};
  }
}

}  // namespace game
