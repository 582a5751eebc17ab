#include "platform/gl/GlTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/vec3.hpp>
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

float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Soft noise in [0, 1] over a lattice of `cells` x `cells` that wraps, so the tile repeats
// without a seam.
float WrappingNoise(float u, float v, int cells) {
  const float x = u * static_cast<float>(cells);
  const float y = v * static_cast<float>(cells);
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const float fx = SmoothStep(0.0f, 1.0f, x - static_cast<float>(x0));
  const float fy = SmoothStep(0.0f, 1.0f, y - static_cast<float>(y0));
  const auto corner = [cells](int cx, int cy) {
    return Hash(((cx % cells) + cells) % cells + 1000, ((cy % cells) + cells) % cells + 2000);
  };
  const float bottom = corner(x0, y0) + (corner(x0 + 1, y0) - corner(x0, y0)) * fx;
  const float top = corner(x0, y0 + 1) + (corner(x0 + 1, y0 + 1) - corner(x0, y0 + 1)) * fx;
  return bottom + (top - bottom) * fy;
}

// Grass as it is mown on a pitch: a light and a dark band across the field in each tile (the
// scroll along the field shows as the bands pass), clumps of denser grass, blades and a few
// dark tufts and pale clover heads. Near grey, so the material's colour gives the green; the
// light band leans yellow and the dark one blue, so the two read as two grasses, not one in
// shade.
glm::vec3 GrassTexel(int x, int y, int size) {
  const float u = static_cast<float>(x) / static_cast<float>(size);
  const float v = static_cast<float>(y) / static_cast<float>(size);
  const float pi = std::numbers::pi_v<float>;
  const float light = SmoothStep(-0.3f, 0.3f, std::cos(2.0f * pi * v));
  glm::vec3 tone = glm::mix(glm::vec3(0.80f, 0.85f, 0.86f), glm::vec3(1.0f, 1.0f, 0.88f), light);
  tone *= 0.95f + 0.1f * WrappingNoise(u, v, 4);  // clumps
  // Blades: finer along the field than across it, as mown grass lies.
  tone *= 0.97f + 0.06f * Hash(x, y / 2);
  // One cell in six of 16 x 16 pixels holds a tuft; a few pixels hold clover.
  constexpr int TUFT_CELL = 16;
  const int cellX = x / TUFT_CELL;
  const int cellY = y / TUFT_CELL;
  if (Hash(cellX + 500, cellY + 700) < 0.16f) {
    const float cx =
        (static_cast<float>(cellX) + 0.2f + 0.6f * Hash(cellX, cellY + 300)) * TUFT_CELL;
    const float cy =
        (static_cast<float>(cellY) + 0.2f + 0.6f * Hash(cellX + 300, cellY)) * TUFT_CELL;
    const float dx = static_cast<float>(x) - cx;
    const float dy = static_cast<float>(y) - cy;
    if (dx * dx + dy * dy < 6.0f) tone *= 0.84f;
  }
  if (Hash(x + 77, y + 91) > 0.995f) tone = glm::vec3(1.0f, 1.0f, 0.95f);
  return tone;
}

// The colour of a pattern at a pixel, before the material's tint.
glm::vec3 Texel(engine::MaterialTexture texture, int x, int y, int size) {
  const float u = static_cast<float>(x) / static_cast<float>(size);
  const float v = static_cast<float>(y) / static_cast<float>(size);
  switch (texture) {
    case engine::MaterialTexture::None:
      return glm::vec3(1.0f);
    case engine::MaterialTexture::Ground:
      return GrassTexel(x, y, size);
    case engine::MaterialTexture::Checker:
      return glm::vec3(((u < 0.5f) != (v < 0.5f)) ? 0.82f : 1.0f);
    case engine::MaterialTexture::Stripes:
      return glm::vec3(std::fmod(u + v, 0.5f) < 0.25f ? 0.8f : 1.0f);
  }
  return glm::vec3(1.0f);
}

// The RGBA pixels of a pattern, `size` x `size`; None is plain white.
std::vector<uint8_t> PatternPixels(engine::MaterialTexture texture, int size) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size * size * 4));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const glm::vec3 texel = glm::clamp(Texel(texture, x, y, size), 0.0f, 1.0f);
      uint8_t* pixel = &pixels[static_cast<size_t>((y * size + x) * 4)];
      for (int channel = 0; channel < 3; ++channel) {
        pixel[channel] = static_cast<uint8_t>(std::lround(texel[channel] * 255.0f));
      }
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
