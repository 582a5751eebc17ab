#pragma once
// How content writes a colour: for the content reader and the .cpp files that read fields
// holding colours.

#include <string_view>

#include "engine/Color.h"
#include "engine/content/Fields.h"

namespace engine {

// Content writes a colour as [r, g, b] or [r, g, b, a] numbers, or as "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
  static void Read(const nlohmann::json& json, Color& value, const FieldContext& context,
                   std::string_view field);
};

}  // namespace engine
