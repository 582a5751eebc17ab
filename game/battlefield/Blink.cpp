#include "game/battlefield/Blink.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "game/combat/FeedbackPlayer.h"
#include "game/frame/ReduceMotion.h"

namespace game {
namespace {

constexpr std::string_view BLINK_PROPERTIES[] = {Blink::EMISSION_PROPERTY, Blink::OUTLINE_PROPERTY};

}  // namespace

void Blink::MakeOwnLook(engine::MeshRenderer& renderer) {
  engine::Material& own = renderer.material();
  for (const std::string_view property : BLINK_PROPERTIES) {
    // Writing back the value just read is deliberate: it puts the property into the renderer's own
    // material ahead of play.
    own.SetFloat(property, own.GetFloat(property));
  }
}

void Blink::TakeLook(engine::MeshRenderer& renderer, const engine::Material& shared) {
  engine::Material& own = renderer.material();
  own.color = shared.color;
  own.texture = shared.texture;
  own.mainTextureOffset = shared.mainTextureOffset;
  own.mainTextureScale = shared.mainTextureScale;
  for (const std::string_view property : BLINK_PROPERTIES) {
    own.SetFloat(property, shared.GetFloat(property));
  }
}

void Blink::SetProperty(std::string_view property) {
  if (property == _property) return;
  // Must run before _property changes, because Set writes to the property currently named there.
  Set(0.0f);
  _property = std::string(property);
}

void Blink::Awake() {
  if (FeedbackPlayer* player = GetComponent<FeedbackPlayer>()) {
    _onPlay = player->OnPlay.Subscribe(
        [this](const glm::vec3& /*position*/, float intensity) { Play(intensity); });
  }
}

void Blink::OnDisable() {
  // A block going back to its pool mid-blink must not come out of it glowing.
  Set(0.0f);
}

void Blink::Play(float intensity) {
  if (!isActiveAndEnabled() || ReduceMotion::IsOn()) return;
  _from = _fields._force * intensity;
  _elapsed = 0.0f;
  _playedFrame = engine::Time::frameCount();
  // A fade under way starts over in place: a block hit a dozen times a frame restarts no routine.
  if (IsRoutineRunning(_fade)) {
    Set(_from);
    return;
  }
  _fade = StartRoutine(Fade());
}

engine::Routine Blink::Fade() {
  while (_elapsed < _fields._duration) {
    Set(_from * (1.0f - _elapsed / _fields._duration));
    // Played again in this frame: it first fades in the next, as a new fade would.
    do {
      co_await engine::NextFrame{};
    } while (engine::Time::frameCount() == _playedFrame);
    _elapsed += engine::Time::deltaTime();
  }
  Set(0.0f);
}

void Blink::Set(float value) {
  if (value == _value) return;
  _value = value;
  if (engine::MeshRenderer* renderer = _fields._renderer.Get()) {
    renderer->material().SetFloat(_property, value);
  }
}

void Blink::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
