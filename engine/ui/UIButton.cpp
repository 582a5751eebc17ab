/*
 * Holds the button's reactions: a click runs the listeners, while the pressed state changes the
 * object's scale and the tint its graphics are drawn with.
 */
#include "engine/ui/UIButton.h"

#include "engine/Audio.h"
#include "engine/Transform.h"
#include "engine/content/Fields.h"

namespace engine {

void UIButton::Click() {
  if (!_fields._interactable || !isActiveAndEnabled()) return;
  if (_fields._clickSound) Audio::backend().PlayOneShot(SoundEffect::Click, 0.6f, 1.0f);
  _onClick.Invoke();
}

void UIButton::SetPressed(bool pressed) {
  // Repeated calls must do nothing, or the scale would shrink or grow again each time; OnDisable
  // also calls this on buttons that are not held.
  if (pressed == _pressed) return;
  _pressed = pressed;
  // Held: the button shrinks a little about its pivot, and comes back as it was.
  glm::vec3 scale = transform().localScale();
  scale = pressed ? scale * PRESSED_SCALE : scale / PRESSED_SCALE;
  transform().SetLocalScale(scale);
}

Color UIButton::Tint() const {
  if (!_fields._interactable) return Color(0.6f, 0.6f, 0.6f, 0.8f);
  if (_pressed) return Color(0.9f, 0.9f, 0.9f, 1.0f);
  return Color(1.0f, 1.0f, 1.0f, 1.0f);
}

void UIButton::LoadFields(FieldReader& reader) { reader.Read(_fields); }

}  // namespace engine
