#pragma once
// What the tests that draw in a real window share: one private Xvfb for the whole suite (SDL's
// video held to the end of the process, so the OpenGL driver stays loaded and the leak checker
// can name, and pass over, what the driver itself never frees), the skip when Xvfb is missing,
// and a PNG read back as RGB rows from the top.

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "tests/platform/gl/XvfbDisplay.h"

namespace testing_support {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;

  explicit Picture(const std::string& path) {
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
    if (!data) return;
    pixels.assign(data, data + static_cast<size_t>(width * height * 3));
    stbi_image_free(data);
  }
  engine::Color At(int x, int y) const {
    const unsigned char* p = &pixels[static_cast<size_t>((y * width + x) * 3)];
    return engine::Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
  }
  size_t DistinctColours() const {
    std::set<int> colours;
    for (size_t i = 0; i + 2 < pixels.size(); i += 3) {
      colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
    }
    return colours.size();
  }
  // The share of pixels whose colour differs clearly from the same pixel of `other` (1 when the
  // sizes differ).
  double ShareDifferentFrom(const Picture& other) const {
    if (other.pixels.size() != pixels.size() || pixels.empty()) return 1.0;
    size_t different = 0;
    for (size_t i = 0; i < pixels.size(); i += 3) {
      if (std::abs(pixels[i] - other.pixels[i]) + std::abs(pixels[i + 1] - other.pixels[i + 1]) +
              std::abs(pixels[i + 2] - other.pixels[i + 2]) > 24) {
        ++different;
      }
    }
    return static_cast<double>(different) / static_cast<double>(pixels.size() / 3);
  }
};

class WindowSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!XvfbDisplay::Installed()) return;
    display = new XvfbDisplay;
    if (display->ready()) SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  static void TearDownTestSuite() {
    delete display;
    display = nullptr;
  }
  // Skips the test with `why` when there is no Xvfb; fails it when Xvfb did not start.
  static void RequireDisplay(const char* why) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed: " << why;
    ASSERT_TRUE(display->ready()) << "Xvfb is installed but did not start";
  }

  static inline XvfbDisplay* display = nullptr;
};

}  // namespace testing_support
