/*
 * Drives the wreck's sinking, shrinking and fading from a single progress value. Awake records the
 * resting pose and alpha, OnEnable starts the routine that raises progress frame by frame, and
 * Apply computes the look from the recorded values, so errors do not build up and progress 0
 * restores the start.
 */
#include "game/battlefield/WreckFade.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void WreckFade::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

void WreckFade::Awake() {
  _startPosition = transform().localPosition();
  _startScale = transform().localScale();
  if (auto* renderer = GetComponent<engine::MeshRenderer>()) _startAlpha = renderer->drawnMaterial().color.a;
}

void WreckFade::PrepareMaterial() {
  if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->material();
}

void WreckFade::OnEnable() {
  Apply(0.0f);
  StartRoutine(Fade());
}

void WreckFade::OnDisable() { Apply(0.0f); }

engine::Routine WreckFade::Fade() {
  const double start = engine::Time::timeAsDouble();
  // A zero duration would break the division below; the floor makes such a fade end almost at
  // once.
  const float duration = std::max(_fields._duration, 1e-3f);
  for (;;) {
    const float t = std::min(1.0f, static_cast<float>(engine::Time::timeAsDouble() - start) / duration);
    Apply(t);
    if (t >= 1.0f) co_return;
    co_await engine::NextFrame{};
  }
}

void WreckFade::Apply(float progress) {
  // At progress 0.5 with a sink of 0.5 the piece is 0.125 down and at half its size.
  _progress = progress;
  // Sinking speeds up as it goes, like a fall; the size and the colour go steadily.
  transform().SetLocalPosition(_startPosition - glm::vec3(0.0f, _fields._sink * progress * progress, 0.0f));
  transform().SetLocalScale(_startScale * (1.0f - progress));
  if (auto* renderer = GetComponent<engine::MeshRenderer>()) {
    const float alpha = _startAlpha * (1.0f - progress);
    if (renderer->drawnMaterial().color.a != alpha) renderer->material().color.a = alpha;
  }
}

}  // namespace game
