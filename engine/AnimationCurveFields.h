#pragma once
// How content writes an animation curve: for the content reader and the .cpp files that read
// fields holding curves.

#include <string_view>

#include "engine/AnimationCurve.h"
#include "engine/content/Fields.h"

namespace engine {

// Content writes a curve as an array of keys:
//   [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]
// Tangents left out are 0.
template <>
struct FieldCodec<AnimationCurve> {
  static void Read(const nlohmann::json& json, AnimationCurve& value, const FieldContext& context,
                   std::string_view field);
};

}  // namespace engine
