/*
 * Moves, tints and restarts one shared effect through the singleton, so a new impact takes the
 * effect over from the one before it.
 */
#include "game/combat/EffectManager.h"

#include "engine/content/Fields.h"

namespace game {

void EffectManager::LoadFields(engine::FieldReader& reader) {
  Singleton::LoadFields(reader);
  reader.Read(_fields);
}

void EffectManager::PlayCollisionBullet(const glm::vec3& worldPosition,
                                        const engine::Color& color) {
  EffectObj* effect = Instance()->_fields._bulletCollisionEffect.Get();
  if (!effect) return;
  effect->transform().SetPosition(worldPosition);
  effect->SetColor(color);
  effect->Play();
}

}  // namespace game
