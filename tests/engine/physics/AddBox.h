#pragma once
// The box the physics tests build their fields from: a collider of `size` on a new object of
// `layer`, centred at `position`.

#include <glm/vec3.hpp>

#include "engine/World.h"
#include "engine/physics/BoxCollider.h"

namespace engine {

inline BoxCollider* AddBox(World& world, const char* name, glm::vec3 position, glm::vec3 size,
                           int layer) {
  GameObject* object = world.CreateGameObject(name);
  object->SetLayer(layer);
  object->transform().SetPosition(position);
  auto* box = object->AddComponent<BoxCollider>();
  box->SetSize(size);
  return box;
}

}  // namespace engine
