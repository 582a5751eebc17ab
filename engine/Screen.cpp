#include "engine/Screen.h"

#include <algorithm>

namespace engine {
namespace {
int screenWidth = Screen::HEADLESS_WIDTH;
int screenHeight = Screen::HEADLESS_HEIGHT;
}  // namespace

int Screen::width() {
  return screenWidth;
}

int Screen::height() {
  return screenHeight;
}

void Screen::SetSize(int width, int height) {
  screenWidth = std::max(width, 1);
  screenHeight = std::max(height, 1);
}

}  // namespace engine
