#include "game/combat/PlayerAnimation.h"

#include <algorithm>

#include "engine/content/Fields.h"

namespace game {

void PlayerAnimation::Update() {
  const PlayerControl* control = _fields._control.Get();
  const float velocity = control ? control->Velocity().x : 0.0f;
  _x += (velocity * _fields._multiplierX - _x) * std::clamp(_fields._lerp, 0.0f, 1.0f);
  if (engine::GameObject* model = _fields._model.Get()) {
    // Leaning into the turn: moving right (+x) rolls the model's top to the right.
    model->transform().SetLocalRotation(
        engine::EulerDegrees(glm::vec3(0.0f, 0.0f, -_x * _fields._degreesPerX)));
  }
}

void PlayerAnimation::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
