#pragma once
// How a surface looks: a colour, named float properties that effects drive (for example
// "_EmissionForce", which brightens the surface, and "_SelfShadingSizeExtra"), and an optional
// texture (one of the patterns the renderer makes in code) with an offset that scrolls it.
//
// Content writes a material inline or by name (content/materials/<name>.json):
//   { "color": "#E84A4A", "texture": "Ground", "textureOffset": [0, 0], "textureScale": [8, 40],
//     "floats": { "_EmissionForce": 0 } }
// Renderers that name the same material file share one Material, as the colour lookups of the
// game expect; a renderer's own copy comes from Renderer::material().

#include <array>
#include <cstddef>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Color.h"
#include "engine/content/FieldsFwd.h"

namespace engine {

// Patterns the renderer generates; None is a plain colour.
enum class MaterialTexture { None, Ground, Checker, Stripes };

inline constexpr size_t MATERIAL_TEXTURE_COUNT = 4;

template <>
struct EnumNames<MaterialTexture> {
  static constexpr std::array VALUES{std::pair{MaterialTexture::None, "None"},
                                     std::pair{MaterialTexture::Ground, "Ground"},
                                     std::pair{MaterialTexture::Checker, "Checker"},
                                     std::pair{MaterialTexture::Stripes, "Stripes"}};
};

class Material {
 public:
  Material() = default;
  explicit Material(const Color& color) : color(color) {}

  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  MaterialTexture texture = MaterialTexture::None;
  glm::vec2 mainTextureOffset{0.0f};
  glm::vec2 mainTextureScale{1.0f};

  // A property that was never set reads as 0.
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  bool HasProperty(std::string_view name) const;
  // "_EmissionForce", which the renderer reads for every instance, kept at hand.
  static constexpr std::string_view EMISSION_FORCE = "_EmissionForce";
  float emissionForce() const { return emissionForce_; }

  // The name of its content file, or "" for a material made in code or written inline.
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

 private:
  std::map<std::string, float, std::less<>> floats_;
  float emissionForce_ = 0.0f;  // floats_'s "_EmissionForce", or 0 while unset
  std::string name_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
