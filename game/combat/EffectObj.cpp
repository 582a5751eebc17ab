/*
 * Tints and starts a group of particle bursts, skipping references that no longer resolve.
 */
#include "game/combat/EffectObj.h"

#include "engine/content/Fields.h"

namespace game {

void EffectObj::SetColor(const engine::Color& color) {
  for (const engine::Ref<engine::ParticleBurst>& effect : _fields._effects) {
    if (engine::ParticleBurst* burst = effect.Get()) burst->SetColor(color);
  }
}

void EffectObj::Play() {
  if (engine::ParticleBurst* burst = _fields._main.Get()) burst->Play();
  // Raised even when `_main` is gone, so listeners still get the position.
  OnBurst.Raise(transform().position());
}

void EffectObj::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
