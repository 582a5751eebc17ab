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
  _origin = position;
  _velocity = glm::vec3(direction.x * _fields._driftSpeed, _fields._riseSpeed,
                        direction.z * _fields._driftSpeed);
  _elapsed = 0.0f;
  _playedFrame = engine::Time::frameCount();
  engine::WorldText* shown = _fields._text.Get();
  if (shown) {
    shown->SetText(_value);
    const float up = _fields._clearance + _fields._stackStep * static_cast<float>(_stack);
    shown->SetOffset(_baseOffset + glm::vec3(0.0f, 0.0f, up));
  }
  _showing = true;
  // A number under way starts over in place: a unit hit a dozen times a frame restarts no
  // routine.
  if (IsRoutineRunning(_float)) {
    if (shown) shown->transform().SetPosition(_origin);
    return;
  }
  _float = StartRoutine(Float());
}

engine::Routine FloatingText::Float() {
  while (_elapsed < _fields._lifetime) {
    // Looked up each frame: the text may go while the number floats.
    engine::WorldText* text = _fields._text.Get();
    if (!text) co_return;
    text->transform().SetPosition(_origin + _velocity * _elapsed);
    // Played again in this frame: it stays where the play put it and first moves in the next,
    // as a new number would.
    do {
      co_await engine::NextFrame{};
    } while (engine::Time::frameCount() == _playedFrame);
    _elapsed += engine::Time::deltaTime();
  }
  _showing = false;
  _stack = 0;
  if (engine::WorldText* text = _fields._text.Get()) text->SetText({});
}

void FloatingText::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
