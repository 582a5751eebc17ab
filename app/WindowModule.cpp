/*
 * Opens the window library on first use and looks up its two entry points by name. Both go through
 * WindowEntry, which turns a missing library or symbol into nullptr, and the callers turn that
 * into exit code 1 or no services.
 */
#include "app/WindowModule.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>

namespace app {
namespace {

constexpr const char* WINDOW_LIBRARY = "libbrickfire_window.so";

// The library beside the running program, opened once for the process; nullptr when it cannot
// be (the reason on stderr).
void* WindowLibrary() {
  // The initialiser runs once, so a failed opening is remembered too: later calls get nullptr
  // without another try.
  static void* library = [] {
    std::error_code error;
    // When the link cannot be read, the bare name leaves the search to the loader.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string path =
        (error ? std::filesystem::path(WINDOW_LIBRARY) : program.parent_path() / WINDOW_LIBRARY)
            .string();
    void* opened = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!opened) {
      const char* why = dlerror();
      std::fprintf(stderr, "brickfire: the window library cannot be opened: %s\n",
                   why ? why : path.c_str());
    }
    return opened;
  }();
  return library;
}

// dlsym knows no types: F must match the function exported under that name.
template <class F>
F WindowEntry(const char* name) {
  void* library = WindowLibrary();
  if (!library) return nullptr;
  auto* entry = reinterpret_cast<F>(dlsym(library, name));
  if (!entry) std::fprintf(stderr, "brickfire: the window library has no %s\n", name);
  return entry;
}

}  // namespace

int RunWindowFromModule(const Options& options) {
  using RunWindow = int (*)(const Options*);
  const RunWindow run = WindowEntry<RunWindow>("BrickfireRunWindow");
  return run ? run(&options) : 1;
}

const DesktopServices* DesktopServicesFromModule() {
  using Services = const DesktopServices* (*)();
  const Services services = WindowEntry<Services>("BrickfireDesktopServices");
  return services ? services() : nullptr;
}

}  // namespace app
