#pragma once
// The texture patterns of MaterialTexture, made in code when the renderer starts (a headless run
// makes none): near grey, so that the material's colour tints them (the ground's grass leans a
// little yellow and blue in its two bands), and tiling, so that a texture scale repeats them and
// an offset scrolls them.

#include <array>

#include "engine/render/Material.h"
#include "platform/gl/GlApi.h"

namespace platform::gl {

class GlTextures {
 public:
  GlTextures();
  ~GlTextures();
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  GLuint Get(engine::MaterialTexture texture) const {
    return textures_[static_cast<size_t>(texture)];
  }

 private:
  std::array<GLuint, engine::MATERIAL_TEXTURE_COUNT> textures_{};
};

}  // namespace platform::gl
