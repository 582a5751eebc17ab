/*
 * Paints a greyscale pattern for each material texture on the CPU and uploads it as a repeating,
 * mipmapped GL texture. PatternPixels fills the buffer from Brightness, and the constructor uses
 * the array index as the enum value, which is also how the textures are looked up later.
 * Construction and destruction both need the GL context current.
 */
#include "platform/gl/GlTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace platform::gl {
namespace {

// A power of two halves evenly down the mipmap chain and puts checker and stripe edges on whole
// pixels: at 64 and at every 32.
constexpr int PATTERN_SIZE = 128;

// A repeatable hash of a pixel, for speckles that tile without seams.
float Hash(int x, int y) {
  // The arithmetic is unsigned because these products overflow, and only unsigned overflow wraps
  // in a defined way.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// u and v stop just short of 1 (127/128 at the last pixel), so the next tile's first pixel carries
// the pattern on.
float Brightness(engine::MaterialTexture texture, int x, int y, int size) {
  const float u = static_cast<float>(x) / static_cast<float>(size);
  const float v = static_cast<float>(y) / static_cast<float>(size);
  const float pi = std::numbers::pi_v<float>;
  switch (texture) {
    case engine::MaterialTexture::None:
      return 1.0f;
    case engine::MaterialTexture::Ground: {
      // Mown bands across the field with fine speckles: the scroll along the field shows.
      const float band = 0.5f + 0.5f * std::cos(2.0f * pi * v);
      // The power narrows the bright band: 0.5 at v = 0.25 drops to about 0.016. The result stays
      // between 0.81 and 0.97.
      const float edge = std::pow(band, 6.0f);
      return 0.84f + 0.1f * edge + 0.06f * (Hash(x, y) - 0.5f);
    }
    case engine::MaterialTexture::Checker:
      return ((u < 0.5f) != (v < 0.5f)) ? 0.82f : 1.0f;
    case engine::MaterialTexture::Stripes:
      // The stripe period is 0.5, so crossing a whole tile adds two full periods and the diagonals
      // meet at the edges.
      return std::fmod(u + v, 0.5f) < 0.25f ? 0.8f : 1.0f;
  }
  return 1.0f;
}

// The RGBA pixels of a pattern, `size` x `size`; None is plain white.
std::vector<uint8_t> PatternPixels(engine::MaterialTexture texture, int size) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size * size * 4));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float value = std::clamp(Brightness(texture, x, y, size), 0.0f, 1.0f);
      const auto byte = static_cast<uint8_t>(std::lround(value * 255.0f));
      uint8_t* pixel = &pixels[static_cast<size_t>((y * size + x) * 4)];
      pixel[0] = pixel[1] = pixel[2] = byte;
      pixel[3] = 255;
    }
  }
  return pixels;
}

}  // namespace

GlTextures::GlTextures() {
  glGenTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
  for (size_t i = 0; i < textures_.size(); ++i) {
    const std::vector<uint8_t> pixels =
        PatternPixels(static_cast<engine::MaterialTexture>(i), PATTERN_SIZE);
    glBindTexture(GL_TEXTURE_2D, textures_[i]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, PATTERN_SIZE, PATTERN_SIZE, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
}

GlTextures::~GlTextures() {
  glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
}

}  // namespace platform::gl
