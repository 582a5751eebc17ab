#pragma once
// How content writes a gradient: for the content reader and the .cpp files that read fields
// holding gradients.

#include <string_view>

#include "engine/ColorFields.h"
#include "engine/Gradient.h"
#include "engine/content/Fields.h"

namespace engine {

// Content writes a gradient as
//   {"colorKeys": [{"color": "#FF0000", "time": 0}, {"color": [0, 1, 0], "time": 1}],
//    "alphaKeys": [{"alpha": 1, "time": 0}]}
// Either list may be left out; key times outside 0..1 are an error.
template <>
struct FieldCodec<Gradient> {
  static void Read(const nlohmann::json& json, Gradient& value, const FieldContext& context,
                   std::string_view field);
};

}  // namespace engine
