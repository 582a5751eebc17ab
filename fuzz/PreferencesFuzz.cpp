// The preferences file on any bytes: read through the real path (a damaged file is set aside)
// and every kind of value looked up; then saved, and the saved file read back and saved again.
// Whatever the bytes, a save is within the cap a load accepts, holds what was loaded (or nothing,
// for a damaged file) and loads back unchanged and not damaged.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {

// In memory where the system has a folder there (every save syncs, which on a disk costs ten
// times the rest of a run).
const std::string& Folder() {
  static const std::string folder = [] {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "brickfire-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    engine::Application::SetPersistentDataPath(pattern);
    // Kept where no destructor reaches it: the folder goes after the statics do.
    static char kept[4096];
    pattern.copy(kept, sizeof kept - 1);
    std::atexit([] { std::filesystem::remove_all(kept); });
    return pattern;
  }();
  return folder;
}

// The key the round trip sets: the consent, which every start reads.
constexpr const char* KEY = "PrivacyPolicyAccept";

// Loads the file of the folder afresh and saves it by setting KEY to what it holds; the text
// saved.
std::string LoadAndSave(const std::string& path) {
  engine::Preferences::Reload();
  engine::Preferences::SetInt(KEY, engine::Preferences::GetInt(KEY));
  const std::optional<std::string> saved = engine::ReadFileText(path, engine::SAVED_FILE_CAP);
  if (!saved) std::abort();  // a save that a load would refuse
  return *saved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The thread's own log, as no world is made here (see engine/Log.h).
  static const engine::Subscription muted = engine::Debug::MuteEcho();
  static bool dropped = false;  // a load dropped entries a save could not hold
  static const engine::Subscription warnings =
      engine::Debug::AddListener([](engine::LogType, std::string_view message) {
        if (message.find("entries dropped") != std::string_view::npos) dropped = true;
      });
  dropped = false;
  const std::string& folder = Folder();
  const std::string path = folder + "/Preferences.json";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::Preferences::Reload();
  const int held = engine::Preferences::GetInt(KEY);
  engine::Preferences::GetString("interstitial_time_show", "none");
  engine::Preferences::HasKey("");

  const std::string saved = LoadAndSave(path);
  const bool setAside = std::filesystem::exists(path + ".damaged");
  // What was loaded is what is saved: the file's own values, or none when it was set aside.
  nlohmann::json expected = setAside ? nlohmann::json::object()
                                     : nlohmann::json::parse(data, data + size, nullptr, false);
  if (!expected.is_object()) std::abort();  // not set aside, yet not an object
  if (!dropped) {
    expected[KEY] = held;
    if (nlohmann::json::parse(saved) != expected) std::abort();
  }
  // The saved file loads back as it was, never as damaged.
  if (LoadAndSave(path) != saved) std::abort();
  if (std::filesystem::exists(path + (setAside ? ".damaged.2" : ".damaged"))) std::abort();
  return 0;
}
