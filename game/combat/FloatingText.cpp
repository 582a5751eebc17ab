#include "game/combat/FloatingText.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "game/combat/FeedbackPlayer.h"
#include "game/frame/NumberFormatter.h"

namespace game {

void FloatingText::Awake() {
  if (FeedbackPlayer* player = GetComponent<FeedbackPlayer>()) {
    _onPlay = player->OnPlay.Subscribe(
        [this](const glm::vec3& position, float /*intensity*/) { Play(position); });
  }
  if (engine::WorldText* text = _fields._text.Get()) text->SetText({});
}

void FloatingText::OnDisable() {
  if (engine::WorldText* text = _fields._text.Get()) text->SetText({});
}

void FloatingText::SetNumber(double number) {
  NumberFormatter::ToKMB(number, _value);
}

void FloatingText::Play(const glm::vec3& position) {
  if (!isActiveAndEnabled()) return;
  StopRoutine(_float);
  _float = StartRoutine(Float(position));
}

engine::Routine FloatingText::Float(glm::vec3 position) {
  const glm::vec3 velocity(direction.x * _fields._driftSpeed, _fields._riseSpeed,
                           direction.z * _fields._driftSpeed);
  if (engine::WorldText* shown = _fields._text.Get()) shown->SetText(_value);
  float elapsed = 0.0f;
  while (elapsed < _fields._lifetime) {
    // Looked up each frame: the text may go while the number floats.
    engine::WorldText* text = _fields._text.Get();
    if (!text) co_return;
    text->transform().SetPosition(position + velocity * elapsed);
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
  }
  if (engine::WorldText* text = _fields._text.Get()) text->SetText({});
}

void FloatingText::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
