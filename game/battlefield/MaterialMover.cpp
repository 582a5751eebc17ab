/*
 * Sets the ground's texture offset from the player's total distance in each late update, so
 * nothing accumulates here and a skipped frame leaves no error.
 */
#include "game/battlefield/MaterialMover.h"

#include "engine/content/Fields.h"
#include "game/frame/ProjectContext.h"

namespace game {

void MaterialMover::LoadFields(engine::FieldReader& reader) {
  reader.Read(_fields);
}

void MaterialMover::Start() {
  if (engine::MeshRenderer* ground = _fields._moveMaterial.Get()) ground->material();
}

void MaterialMover::LateUpdate() {
  if (!ProjectContext::IsPlaying()) return;
  const PlayerControl* player = _fields._player.Get();
  engine::MeshRenderer* ground = _fields._moveMaterial.Get();
  if (!player || !ground) return;
  // With a multiplier of 0.1, 50 units driven put v at the start offset plus 5.
  ground->material().mainTextureOffset =
      _fields._offsetMatrial +
      glm::vec2(0.0f, 1.0f) * (player->DistanceMove() * _fields._multiplierMaterial);
}

}  // namespace game
