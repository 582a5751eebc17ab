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
  StopRoutine(_fade);
  _fade = StartRoutine(Fade(_fields._force * intensity));
}

engine::Routine Blink::Fade(float from) {
  float elapsed = 0.0f;
  while (elapsed < _fields._duration) {
    Set(from * (1.0f - elapsed / _fields._duration));
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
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
