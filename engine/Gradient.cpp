/*
 * Evaluates and reads colour gradients made of two independent key lists, one for colour and one
 * for alpha. SetKeys sorts both lists, and Evaluate relies on that order when Segment searches
 * them for the pair of keys to blend. Content is read into plain field lists first, has its key
 * times checked, and enters the gradient by SetKeys like keys given in code.
 */
#include "engine/GradientFields.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {

template <class Key>
void SortByTime(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The two keys around `time` and how far it lies from the first to the second; both keys are
// the same outside the keys' range. `keys` is not empty.
template <class Key>
std::tuple<const Key&, const Key&, float> Segment(const std::vector<Key>& keys, float time) {
  // These two returns leave only times strictly inside the range, so the search below finds a
  // later key and has one before it.
  if (time <= keys.front().time) return {keys.front(), keys.front(), 0.0f};
  if (time >= keys.back().time) return {keys.back(), keys.back(), 0.0f};
  // Finds the first key strictly later than `time`, so the divisor is above zero even where keys
  // share a time. Keys at 0.2 and 0.6 give 0.25 for time 0.3; of two inner keys at 0.5, the later
  // in the list holds at exactly 0.5.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Key& key) { return t < key.time; });
  const Key& before = *(next - 1);
  return {before, *next, (time - before.time) / (next->time - before.time)};
}

struct GradientFields {
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;
  template <class V>
  void VisitFields(V& visit) {
    visit("colorKeys", colorKeys);
    visit("alphaKeys", alphaKeys);
  }
};

template <class Key>
void CheckTimes(const std::vector<Key>& keys, const FieldContext& context,
                const std::string& field) {
  for (size_t i = 0; i < keys.size(); ++i) {
    // Negated so that a NaN time fails as well.
    if (!(keys[i].time >= 0.0f && keys[i].time <= 1.0f)) {
      context.Fail(field + "[" + std::to_string(i) + "].time", "must lie between 0 and 1");
    }
  }
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys,
                   std::vector<GradientAlphaKey> alphaKeys) {
  SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
  SortByTime(colorKeys_);
  SortByTime(alphaKeys_);
}

Color Gradient::Evaluate(float time) const {
  time = std::clamp(time, 0.0f, 1.0f);
  Color color(1.0f, 1.0f, 1.0f, 1.0f);
  if (!colorKeys_.empty()) {
    const auto [from, to, t] = Segment(colorKeys_, time);
    color = Color::Lerp(from.color, to.color, t);
  }
  color.a = 1.0f;
  if (!alphaKeys_.empty()) {
    const auto [from, to, t] = Segment(alphaKeys_, time);
    color.a = from.alpha + (to.alpha - from.alpha) * t;
  }
  return color;
}

void FieldCodec<Gradient>::Read(const nlohmann::json& json, Gradient& value,
                                const FieldContext& context, std::string_view field) {
  GradientFields fields;
  FieldCodec<GradientFields>::Read(json, fields, context, field);
  const FieldContext nested = context.Nested(field);
  // Checked before SetKeys sorts, so the index in a failure is the key's place in the list as
  // read.
  CheckTimes(fields.colorKeys, nested, "colorKeys");
  CheckTimes(fields.alphaKeys, nested, "alphaKeys");
  value.SetKeys(std::move(fields.colorKeys), std::move(fields.alphaKeys));
}

}  // namespace engine
