// A save file on any bytes, then the game started on it and played for 60 frames. The first byte
// picks the file (either record, or its backup), the rest is its content. Whatever the bytes, the
// start goes on (with the record, its backup or fresh progress) and the game plays on values it
// can use.
//
// Built in the sanitizer tree, which compiles the game with clang and libFuzzer's coverage
// counters (scripts/fuzz builds it with `cmake --build --preset asan --target save_play_fuzz`).

#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameSession.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "game/combat/PlayerCharacteristic.h"
#include "game/frame/GameStorage.h"
#include "game/frame/ProjectContext.h"

namespace {

constexpr std::array<const char*, 4> FILES = {"Storage.dat", "Storage.dat.bak",
                                              "PlayerCharacteristic.dat",
                                              "PlayerCharacteristic.dat.bak"};
constexpr int FRAMES = 60;
constexpr int LOAD_FRAMES = 600;  // the start-up scene's wait and load, with room to spare

std::string NewFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "brickfire-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

// One game on `folder` for FRAMES frames of its game scene, the consent given; aborts when it
// cannot start.
void Play(const std::string& folder) {
  // Before the game, which takes it over (see engine/Log.h).
  const engine::Subscription muted = engine::Debug::MuteEcho();
  std::ofstream(folder + "/Preferences.json") << "{\"PrivacyPolicyAccept\": 1}\n";
  app::SessionSettings settings;
  settings.dataDir = folder;
  settings.play = true;
  settings.autoplay = true;
  app::GameSession session(settings);
  if (!session.Start()) std::abort();  // no save may stop a start
  // The start-up scene holds the game scene back for its wait; the frames count from its arrival.
  for (int frame = 0; frame < LOAD_FRAMES && !session.gameSceneLoaded(); ++frame) {
    session.Step(1.0f / 60.0f);
  }
  if (!session.gameSceneLoaded()) std::abort();
  for (int frame = 0; frame < FRAMES; ++frame) session.Step(1.0f / 60.0f);
  if (!session.healthy()) std::abort();
  const game::GameStorage& storage = game::ProjectContext::Storage();
  if (!std::isfinite(storage.Coins()) || storage.Coins() < 0.0) std::abort();
  if (storage.CurrentLevel() < 1 || storage.CurrentLevel() > game::GameStorage::Stat::MAX_LEVEL) {
    std::abort();
  }
  const game::PlayerCharacteristic* levels = game::PlayerCharacteristic::GetInstance();
  if (levels->PowerLevel() < 0 || levels->PowerLevel() > levels->PowerTop() ||
      levels->HealthLevel() < 0 || levels->HealthLevel() > levels->HealthTop()) {
    std::abort();
  }
}

// The record of the content check that a first game wrote, so that each run starts as a second
// start does (the full check costs more than the play).
const std::string& CheckedContent() {
  static const std::string record = [] {
    const std::string folder = NewFolder();
    Play(folder);
    std::optional<std::string> text = engine::ReadFileText(folder + "/ContentCheck.txt");
    std::filesystem::remove_all(folder);
    if (!text) std::abort();
    return *text;
  }();
  return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string& checked = CheckedContent();
  const std::string folder = NewFolder();
  std::ofstream(folder + "/ContentCheck.txt", std::ios::binary) << checked;
  std::ofstream(folder + "/" + FILES[data[0] % FILES.size()], std::ios::binary)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  Play(folder);
  std::filesystem::remove_all(folder);
  return 0;
}
