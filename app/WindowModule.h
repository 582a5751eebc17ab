#pragma once
// The window's libraries (SDL2 with its video and audio drivers, OpenGL through epoxy, Dear ImGui,
// the PNG writer, and our platform/gl and platform/sdl2 on them) live in libbrickfire_window.so
// beside the program, opened only when a window starts: loading and linking them cost every
// headless run more than the rest of its start-up. The library finds the engine and the game in
// the program, which exports them.

#include <string>

#include "app/CommandLine.h"
#include "app/DesktopServices.h"

namespace app {

// RunWindow of the window library; 1, with the problem on stderr, when it cannot be opened.
int RunWindowFromModule(const Options& options);

// The desktop services of the window library, opened for them; nullptr (and the problem on
// stderr) when it cannot be.
const DesktopServices* DesktopServicesFromModule();

}  // namespace app
