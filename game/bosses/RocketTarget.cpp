/*
 * Pins a landing marker to the x it had when Init was called, leaving y and z free.
 */
#include "game/bosses/RocketTarget.h"

#include "engine/Transform.h"
#include "engine/content/Fields.h"

namespace game {

// Call after placing the marker, since Update pulls it back to the stored x.
void RocketTarget::Init() {
  _x = transform().position().x;
  OnPlacedE.Raise(*this);
}

void RocketTarget::Update() {
  glm::vec3 position = transform().position();
  if (position.x == _x) return;
  position.x = _x;
  transform().SetPosition(position);
}

void RocketTarget::LoadFields(engine::FieldReader& reader) {
  reader.Read(_fields);
}

}  // namespace game
