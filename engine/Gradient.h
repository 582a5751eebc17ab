#pragma once
// A colour along 0..1, given by colour keys and alpha keys: each blends linearly between its
// neighbouring keys and holds its first and last key outside them.

#include <vector>

#include "engine/Color.h"
#include "engine/content/Fields.h"

namespace engine {

struct GradientColorKey {
  Color color{1.0f, 1.0f, 1.0f, 1.0f};  // its alpha is not used: alpha keys give alpha
  float time = 0.0f;                    // 0..1
  template <class V>
  void VisitFields(V& visit) {
    visit("color", color);
    visit("time", time);
  }
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;  // 0..1
  template <class V>
  void VisitFields(V& visit) {
    visit("alpha", alpha);
    visit("time", time);
  }
};

class Gradient {
 public:
  // Without keys a gradient is opaque white throughout.
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

  // Keys are kept sorted by time (keys of equal time keep their order).
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

  // `time` is clamped to [0, 1].
  Color Evaluate(float time) const;

  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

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
