#pragma once
// Builds components in a test the way a scene does: editor fields read from JSON before Awake.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/content/Content.h"
#include "engine/content/Fields.h"

namespace testing_support {

// Object references in the fields are paths from a root of the world ("Unit/Bar").
inline void ReadFields(engine::Component& component, const nlohmann::json& fields,
                       engine::Content* content = nullptr) {
  std::vector<engine::PendingReference> pending;
  const engine::FieldContext context("test", component.gameObject().name(), "component", content,
                                     &pending);
  engine::FieldReader reader(fields, context);
  component.LoadFields(reader);
  reader.CheckAllUsed();
  for (engine::PendingReference& reference : pending) {
    engine::GameObject* target = component.world().Find(reference.path);
    if (!target) reference.context.Fail(reference.field, "refers to a missing object");
    reference.Assign(target);
  }
}

// A new active object holding T, whose fields were read before its Awake ran. References are
// resolved at once, so the objects they name must exist already.
template <class T>
T* AddWithFields(engine::World& world, const std::string& name, const nlohmann::json& fields,
                 engine::Content* content = nullptr, engine::Transform* parent = nullptr) {
  engine::GameObject* object = world.CreateGameObject(name, parent);
  object->SetActive(false);
  T* component = object->AddComponent<T>();
  ReadFields(*component, fields, content);
  object->SetActive(true);
  return component;
}

}  // namespace testing_support
