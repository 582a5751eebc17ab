/*
 * Checks that opening a window with no display to show it on throws an error naming the cause. The
 * display variables are removed first and put back by destructors, also when the constructor
 * throws.
 */
#include "platform/sdl2/SdlWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace platform::sdl2 {
namespace {

// Keeps the environment as it was found for the tests after this one.
class ScopedUnset {
 public:
  explicit ScopedUnset(const char* name) : name_(name) {
    // Copied before the variable is removed, because the pointer from getenv may not outlive that
    // call.
    if (const char* value = std::getenv(name)) saved_ = value;
    ::unsetenv(name);
  }
  ~ScopedUnset() {
    if (!saved_.empty()) ::setenv(name_, saved_.c_str(), 1);
  }

 private:
  const char* name_;
  std::string saved_;
};

TEST(WindowTest, NoDisplayIsReportedInsteadOfAnInvisibleWindow) {
  const ScopedUnset display("DISPLAY");
  const ScopedUnset wayland("WAYLAND_DISPLAY");
  const ScopedUnset driver("SDL_VIDEODRIVER");
  try {
    SdlWindow window(WindowSettings{});
    FAIL() << "a window opened without a display";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("no display"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace platform::sdl2
