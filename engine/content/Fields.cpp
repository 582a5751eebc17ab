/*
 * Holds the parts of field reading that need no template: failure messages, deferred references
 * and prefab names. A FieldContext accompanies the values being read and turns a fault into a
 * ContentError that says where it lies. References only join the pending list here; their targets
 * are set later, once the tree exists.
 */
#include "engine/content/Fields.h"

#include "engine/content/Content.h"
#include "engine/content/Description.h"

namespace engine {
namespace {
constexpr size_t FIRST_PENDING_ROOM = 8;
}  // namespace

std::string ObjectPlace::Path() const {
  std::string path = parent ? parent->Path() : std::string();
  if (!path.empty()) path += '/';
  return path += name;
}

// The joined path is held in a local because the parts only view it. A nested field gives:
// scene.json: object "Root/Child": Mover.outer.inner expected a number.
void FieldContext::Fail(std::string_view field, std::string_view problem) const {
  const std::string objectPath = object_.Path();
  std::string message;
  for (const std::string_view part : {file_, std::string_view(": object \""), std::string_view(objectPath),
                                      std::string_view("\": "), component_, std::string_view("."),
                                      std::string_view(fieldPrefix_), field, std::string_view(" "),
                                      problem}) {
    message += part;
  }
  throw ContentError(message);
}

void FieldContext::DeferReference(std::string_view field, const std::string& path, void* value,
                                  Assign assign) const {
  if (!pendingReferences_) Fail(field, "cannot refer to objects here");
  // Room for a copy's few references at once, rather than at every doubling.
  if (pendingReferences_->empty()) pendingReferences_->reserve(FIRST_PENDING_ROOM);
  // The context is copied, since that of a nested struct is gone once the struct has been read.
  pendingReferences_->push_back({*this, std::string(field), path, value, assign});
}

FieldContext FieldContext::Nested(std::string_view field) const {
  FieldContext nested = *this;
  nested.fieldPrefix_ += std::string(field) + ".";
  return nested;
}

void FieldCodec<Prefab>::Read(const nlohmann::json& json, Prefab& value,
                              const FieldContext& context, std::string_view field) {
  if (json.is_null()) {
    value = Prefab();
    return;
  }
  if (!json.is_string()) context.Fail(field, "expected the name of a prefab");
  if (!context.content()) context.Fail(field, "cannot load prefabs here");
  try {
    value = context.content()->LoadPrefab(json.get<std::string>());
  } catch (const ContentError& error) {
    // Thrown again under this field's place, with the prefab's own message kept at the end.
    context.Fail(field, std::string("names a prefab that cannot be loaded: ") + error.what());
  }
}

const std::string& Prefab::name() const { return description_->name; }

}  // namespace engine
