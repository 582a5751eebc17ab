/*
 * Keeps the viewport size, which starts at the headless size until SetSize replaces it.
 */
#include "engine/Screen.h"

#include <algorithm>

#include "engine/WorldLocal.h"

namespace engine {
namespace {
struct ScreenSize {
  int width = Screen::HEADLESS_WIDTH;
  int height = Screen::HEADLESS_HEIGHT;
};

ScreenSize& Size() {
  static WorldLocal<ScreenSize> size;
  return *size;
}
}  // namespace

int Screen::width() {
  return Size().width;
}

int Screen::height() {
  return Size().height;
}

void Screen::SetSize(int width, int height) {
  // Each side is clamped separately: 0 by 600 is stored as 1 by 600.
  Size().width = std::max(width, 1);
  Size().height = std::max(height, 1);
}

}  // namespace engine
