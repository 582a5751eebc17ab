#pragma once
// How content writes a material: for the content reader and the .cpp files that read fields
// holding materials.

#include <string_view>

#include "engine/ColorFields.h"
#include "engine/content/Fields.h"
#include "engine/render/Material.h"

namespace engine {

// Builds a material from its content form; throws ContentError through `context` when wrong.
MaterialPtr ReadMaterial(const nlohmann::json& json, const FieldContext& context,
                         std::string_view field);

template <>
struct FieldCodec<MaterialPtr> {
  static void Read(const nlohmann::json& json, MaterialPtr& value, const FieldContext& context,
                   std::string_view field) {
    value = json.is_null() ? nullptr : ReadMaterial(json, context, field);
  }
};

}  // namespace engine
