#include "engine/Preferences.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Application.h"
#include "engine/BackedUpFile.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/WorldLocal.h"

namespace engine {
namespace {

using Json = nlohmann::json;
// The library's own writer, kept with its buffer: Json::dump would make both for every save.
using JsonWriter = nlohmann::detail::serializer<Json>;

// Room in the text buffer beyond what the file held when read.
constexpr size_t TEXT_ROOM = 1024;
// What a key adds to the text besides itself and its value: indent, quotes, colon, comma, line.
constexpr size_t ENTRY_ROOM = 16;

struct PreferencesState {
  std::optional<Json> values;
  std::string loadedFrom;  // the data folder `values` was read from
  std::optional<AtomicFile> file;
  // Stored entries not yet set: taken into `values` by the first set of their key.
  Json::object_t spares;
  std::string text;
  std::unique_ptr<JsonWriter> writer;
};

PreferencesState& ThePreferences() {
  static WorldLocal<PreferencesState> state;
  return *state;
}

Json& Values() {
  PreferencesState& state = ThePreferences();
  const std::string& folder = Application::persistentDataPath();
  if (state.values && state.loadedFrom == folder) return *state.values;
  state.loadedFrom = folder;
  state.file.emplace(folder + "/Preferences.json");
  state.values = Json::object();
  const std::string& path = state.file->path();
  const std::optional<std::string> text = ReadFileText(path);
  if (text) {
    Json parsed = Json::parse(*text, nullptr, false);
    if (parsed.is_object()) {
      state.values = std::move(parsed);
    } else {
      const std::optional<std::string> kept = SetAsideDamaged(path);
      Debug::LogError("Preferences: " + path + " is damaged; " +
                      (kept ? "kept as " + *kept : "not kept, it cannot be moved"));
    }
  }
  state.text.reserve((text ? text->size() : 0) + TEXT_ROOM);
  if (!state.writer) {
    state.writer =
        std::make_unique<JsonWriter>(nlohmann::detail::output_adapter<char>(state.text), ' ');
  }
  return *state.values;
}

Json::object_t& Entries() {
  return Values().get_ref<Json::object_t&>();
}

// The stored value of `key`, made (from its spare when there is one) if absent.
Json& Entry(std::string_view key) {
  Json::object_t& entries = Entries();
  if (const auto found = entries.find(key); found != entries.end()) return found->second;
  Json::object_t& spares = ThePreferences().spares;
  if (const auto spare = spares.find(key); spare != spares.end()) {
    return entries.insert(spares.extract(spare)).position->second;
  }
  return entries.emplace(std::string(key), nullptr).first->second;
}

std::optional<std::string> Write(PreferencesState& state) {
  return state.file->Write(state.text.data(), state.text.size());
}

void Save() {
  PreferencesState& state = ThePreferences();
  const Json& values = Values();
  state.text.clear();
  state.writer->dump(values, true, false, 2);
  state.text += '\n';
  std::optional<std::string> error = Write(state);
  // The folder is made when a save finds it missing, rather than looked for at every save.
  std::error_code ignored;
  if (error && !std::filesystem::is_directory(state.loadedFrom, ignored) &&
      CreateDirectories(state.loadedFrom)) {
    error = Write(state);
  }
  if (error) Debug::LogError("Preferences: cannot save: " + *error);
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
  const Json& values = Values();
  const auto found = values.find(key);
  return found != values.end() && found->is_number_integer() ? found->get<int>() : defaultValue;
}

void Preferences::SetInt(std::string_view key, int value) {
  Entry(key) = value;
  Save();
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  const Json& values = Values();
  const auto found = values.find(key);
  return found != values.end() && found->is_string() ? found->get<std::string>()
                                                     : std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  Json& entry = Entry(key);
  if (entry.is_string()) {
    entry.get_ref<std::string&>().assign(value);  // into the room it has
  } else {
    entry = std::string(value);
  }
  Save();
}

bool Preferences::HasKey(std::string_view key) {
  return Values().contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
  if (Values().erase(key) > 0) Save();
}

void Preferences::DeleteAll() {
  Values() = Json::object();
  Save();
}

void Preferences::Reserve(std::string_view key, size_t textLength) {
  PreferencesState& state = ThePreferences();
  Json::object_t& entries = Entries();
  const auto found = entries.find(key);
  Json* value = nullptr;
  if (found != entries.end()) {
    value = &found->second;
  } else if (const auto spare = state.spares.find(key); spare != state.spares.end()) {
    value = &spare->second;
  } else {
    value =
        &state.spares.emplace(std::string(key), textLength > 0 ? Json("") : Json(0)).first->second;
  }
  if (textLength > 0 && value->is_string()) value->get_ref<std::string&>().reserve(textLength);
  state.text.reserve(state.text.capacity() + key.size() + textLength + ENTRY_ROOM);
}

void Preferences::Reload() { ThePreferences().values.reset(); }

}  // namespace engine
