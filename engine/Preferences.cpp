#include "engine/Preferences.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Application.h"
#include "engine/BackedUpFile.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/WorldLocal.h"

namespace engine {
namespace {

struct PreferencesState {
  std::optional<nlohmann::json> values;
  std::string loadedFrom;
};

PreferencesState& ThePreferences() {
  static WorldLocal<PreferencesState> state;
  return *state;
}

std::string FilePath() { return Application::persistentDataPath() + "/Preferences.json"; }

nlohmann::json& Values() {
  PreferencesState& state = ThePreferences();
  const std::string path = FilePath();
  if (state.values && state.loadedFrom == path) return *state.values;
  state.loadedFrom = path;
  state.values = nlohmann::json::object();
  if (const std::optional<std::string> text = ReadFileText(path)) {
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_object()) {
      state.values = std::move(parsed);
    } else {
      const std::optional<std::string> kept = SetAsideDamaged(path);
      Debug::LogError("Preferences: " + path + " is damaged; " +
                      (kept ? "kept as " + *kept : "not kept, enough damaged copies are"));
    }
  }
  return *state.values;
}

void Save() {
  const std::string path = FilePath();
  CreateDirectories(Application::persistentDataPath());
  if (const auto error = WriteFileAtomically(path, Values().dump(2) + "\n")) {
    Debug::LogError("Preferences: cannot save: " + *error);
  }
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
  const nlohmann::json& values = Values();
  const auto found = values.find(std::string(key));
  return found != values.end() && found->is_number_integer() ? found->get<int>() : defaultValue;
}

void Preferences::SetInt(std::string_view key, int value) {
  Values()[std::string(key)] = value;
  Save();
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  const nlohmann::json& values = Values();
  const auto found = values.find(std::string(key));
  return found != values.end() && found->is_string() ? found->get<std::string>()
                                                     : std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  Values()[std::string(key)] = std::string(value);
  Save();
}

bool Preferences::HasKey(std::string_view key) { return Values().contains(std::string(key)); }

void Preferences::DeleteKey(std::string_view key) {
  if (Values().erase(std::string(key)) > 0) Save();
}

void Preferences::DeleteAll() {
  Values() = nlohmann::json::object();
  Save();
}

void Preferences::Reload() { ThePreferences().values.reset(); }

}  // namespace engine
