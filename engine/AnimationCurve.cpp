/*
 * Builds keyed curves and samples them. Keys enter through a constructor that sorts them by time,
 * and Evaluate relies on that order for its end checks and its binary search. Content is decoded
 * into a plain key list first and then goes through the same constructor, so keys may be written
 * in any order.
 */
#include "engine/AnimationCurveFields.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
  // Value per unit of time: from (0, 1) to (2, 5) the slope is 2. Equal times would divide by
  // zero, so they get 0.
  const float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
  return AnimationCurve({{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // The end checks also keep the search below within the keys, because past them one lies on each
  // side of `time`.
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key after `time`; the one before it starts the segment, strictly earlier.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& k0 = *(next - 1);
  const Keyframe& k1 = *next;
  const float span = k1.time - k0.time;
  const float s = (time - k0.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are per unit of time while s runs from 0 to 1, hence the factor span. At s = 0.5 the
  // four weights are 0.5, 0.125, 0.5 and -0.125.
  return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

void FieldCodec<AnimationCurve>::Read(const nlohmann::json& json, AnimationCurve& value,
                                      const FieldContext& context, std::string_view field) {
  if (!json.is_array()) context.Fail(field, "expected an array of keys");
  std::vector<Keyframe> keys;
  FieldCodec<std::vector<Keyframe>>::Read(json, keys, context, field);
  value = AnimationCurve(std::move(keys));
}

}  // namespace engine
