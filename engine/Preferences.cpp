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

// How deeply values may nest (an object in an object, and so on). The save writes nested values
// by recursion, so a file nested deeper is damaged: its save would run past the stack.
constexpr int MAX_DEPTH = 64;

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

// The file's values; nothing, with why in `problem`, unless they are an object nested no deeper
// than MAX_DEPTH. The parser itself does not recurse, and what lies past the limit is not kept.
std::optional<Json> Parse(const Bytes& bytes, std::string& problem) {
  bool tooDeep = false;
  // `depth` counts the containers around the one that starts.
  const Json::parser_callback_t limitDepth = [&tooDeep](int depth, Json::parse_event_t event,
                                                        Json&) {
    const bool starts =
        event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (starts && depth >= MAX_DEPTH) tooDeep = true;
    return !tooDeep;
  };
  Json parsed = Json::parse(bytes.begin(), bytes.end(), limitDepth, false);
  if (tooDeep) {
    problem = "it nests values more than " + std::to_string(MAX_DEPTH) + " deep";
  } else if (!parsed.is_object()) {
    problem = parsed.is_discarded() ? "it is not valid JSON" : "it is not a JSON object";
  } else {
    return parsed;
  }
  return std::nullopt;
}

// Counts what a writer writes, without keeping it.
class CharacterCounter : public nlohmann::detail::output_adapter_protocol<char> {
 public:
  void write_character(char) override { ++count; }
  void write_characters(const char*, size_t length) override { count += length; }
  size_t count = 0;
};

// Drops, with a warning, the entries that would take the saved text past what a load accepts
// (pretty-printing can make a file many times larger), so that a save is always read back.
void KeepWhatASaveCanHold(const std::string& path, Json::object_t& entries) {
  const auto counter = std::make_shared<CharacterCounter>();
  JsonWriter writer(counter, ' ');
  size_t size = 4;  // the braces and line ends around the entries
  std::string dropped;
  size_t droppedCount = 0;
  for (auto entry = entries.begin(); entry != entries.end();) {
    const size_t before = counter->count;
    writer.dump(Json(entry->first), false, false, 0);
    writer.dump(entry->second, true, false, 2, 2);
    const size_t entrySize = counter->count - before + ENTRY_ROOM;
    if (size + entrySize <= SAVED_FILE_CAP) {
      size += entrySize;
      ++entry;
      continue;
    }
    if (droppedCount++ < 3) dropped += (dropped.empty() ? "\"" : ", \"") + entry->first + "\"";
    entry = entries.erase(entry);
  }
  if (droppedCount > 0) {
    Debug::LogWarning("Preferences: " + path + " holds more than a save can write in " +
                      std::to_string(SAVED_FILE_CAP) + " bytes; " + std::to_string(droppedCount) +
                      " entries dropped (" + dropped + (droppedCount > 3 ? ", ..." : "") + ")");
  }
}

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
  const FileRead read = ReadFileWithin(path, SAVED_FILE_CAP);
  std::string problem = read.error;
  std::optional<Json> parsed;
  if (read.outcome == FileRead::Outcome::Read) parsed = Parse(read.bytes, problem);
  if (parsed) {
    state.values = std::move(*parsed);
    KeepWhatASaveCanHold(path, state.values->get_ref<Json::object_t&>());
  } else if (read.outcome != FileRead::Outcome::Missing) {
    const std::optional<std::string> kept = SetAsideDamaged(path);
    Debug::LogError("Preferences: " + path + " is damaged (" + problem + "); " +
                    (kept ? "kept as " + *kept : "not kept, it cannot be moved"));
  }
  state.text.reserve(read.bytes.size() + TEXT_ROOM);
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
  // A file the next start would refuse is not written: the last one stays.
  if (state.text.size() > SAVED_FILE_CAP) {
    Debug::LogError("Preferences: not saved: the text would hold " +
                    std::to_string(state.text.size()) + " bytes, more than the " +
                    std::to_string(SAVED_FILE_CAP) + " a load accepts");
    return;
  }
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
