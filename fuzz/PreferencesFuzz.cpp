// The preferences file on any bytes: read through the real path (a damaged file is set aside)
// and every kind of value looked up.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brickfire-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    engine::Application::SetPersistentDataPath(pattern);
    return pattern;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The thread's own log, as no world is made here (see engine/Log.h).
  static const engine::Subscription muted = engine::Debug::MuteEcho();
  const std::string& folder = Folder();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/Preferences.json", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::Preferences::Reload();
  engine::Preferences::GetInt("PrivacyPolicyAccept");
  engine::Preferences::GetString("interstitial_time_show", "none");
  engine::Preferences::HasKey("");
  return 0;
}
