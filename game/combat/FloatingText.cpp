#include "game/combat/FloatingText.h"

#include <algorithm>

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
  if (engine::WorldText* text = _fields._text.Get()) {
    text->SetText({});
    _baseOffset = text->offset();
  }
}

void FloatingText::OnDisable() {
  _showing = false;
  _stack = 0;
  if (engine::WorldText* text = _fields._text.Get()) text->SetText({});
}

void FloatingText::SetNumber(double number) {
  NumberFormatter::ToKMB(number, _value);
}

void FloatingText::Play(const glm::vec3& position) {
  if (!isActiveAndEnabled()) return;
  _stack = _showing ? std::min(_stack + 1, MAX_STACK) : 0;
  StopRoutine(_float);
  _float = StartRoutine(Float(position));
}

engine::Routine FloatingText::Float(glm::vec3 position) {
  const glm::vec3 velocity(direction.x * _fields._driftSpeed, _fields._riseSpeed,
                           direction.z * _fields._driftSpeed);
  if (engine::WorldText* shown = _fields._text.Get()) {
    shown->SetText(_value);
    const float up = _fields._clearance + _fields._stackStep * static_cast<float>(_stack);
    shown->SetOffset(_baseOffset + glm::vec3(0.0f, 0.0f, up));
  }
  _showing = true;
  float elapsed = 0.0f;
  while (elapsed < _fields._lifetime) {
    // Looked up each frame: the text may go while the number floats.
    engine::WorldText* text = _fields._text.Get();
    if (!text) co_return;
    text->transform().SetPosition(position + velocity * elapsed);
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
  }
  _showing = false;
  _stack = 0;
  if (engine::WorldText* text = _fields._text.Get()) text->SetText({});
}

void FloatingText::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
