#pragma once
// A colour along 0..1, given by colour keys and alpha keys: each blends linearly between its
// neighbouring keys and holds its first and last key outside them.

#include <vector>

#include "engine/Color.h"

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

}  // namespace engine
