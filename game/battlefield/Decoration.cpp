/*
 * Wakes one of a piece's looks as it leaves the pool and puts the woken ones back to sleep on its
 * return, so pieces wait with no look showing.
 */
#include "game/battlefield/Decoration.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "game/battlefield/GeneratorDecoration.h"

namespace game {

void Decoration::LoadFields(engine::FieldReader& reader) {
  reader.Read(_fields);
}

void Decoration::OnTakeFromPool() {
  const size_t count = _fields._variants.size();
  if (count == 0) return;
  // Without a spawner (a piece taken by anything else) the first look shows.
  GeneratorDecoration* spawner = GeneratorDecoration::Registered();
  const float draw = spawner ? spawner->Draw() : 0.0f;
  // Three looks and a draw of 0.5 give index 1; a draw of exactly 1 would give 3, so it is held to
  // 2.
  const size_t chosen = std::min(static_cast<size_t>(draw * static_cast<float>(count)), count - 1);
  if (engine::GameObject* variant = _fields._variants[chosen].Get()) variant->SetActive(true);
}

void Decoration::OnReturnedToPool() {
  for (const engine::Ref<engine::GameObject>& held : _fields._variants) {
    engine::GameObject* variant = held.Get();
    if (variant && variant->activeSelf()) variant->SetActive(false);
  }
}

}  // namespace game
