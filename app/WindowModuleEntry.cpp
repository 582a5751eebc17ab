// The entry points of the window library (WindowModule.h), looked up by name by the program.

#include "app/SdlDesktopServices.h"
#include "app/WindowRunner.h"

extern "C" __attribute__((visibility("default"))) int BrickfireRunWindow(
    const app::Options* options) {
  return app::RunWindow(*options);
}

extern "C" __attribute__((visibility("default"))) const app::DesktopServices*
BrickfireDesktopServices() {
  static const app::SdlDesktopServices services;
  return &services;
}
