/*
 * Maps the names of settings, prefabs and scenes to files under the root folder, reads them and
 * parses their text to JSON. Prefab and scene JSON then goes to the parsers in Description.cpp,
 * which call back into LoadPrefab and LoadScene for each prefab or base they meet, so one load can
 * run inside another. A finished result is cached by name; a failed parse caches nothing, so the
 * next request reads the file again. The two loading lists hold the names whose parse is still
 * running, and meeting one of them again means a cycle.
 */
#include "engine/content/Content.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Files.h"
#include "engine/LayerMask.h"
#include "engine/content/ContentError.h"
#include "engine/content/PlainJson.h"

#ifndef BRICKFIRE_CONTENT_DIR
// A relative path, resolved against the working directory, unless the build defines another.
#define BRICKFIRE_CONTENT_DIR "content"
#endif

namespace engine {

Content::Content(std::string root) : root_(std::move(root)) {}

std::string Content::DefaultRoot() {
  // A variable that is set but empty counts as unset; otherwise the root would be "" and every
  // path would start at "/".
  if (const char* fromEnvironment = std::getenv("BRICKFIRE_CONTENT"); fromEnvironment && *fromEnvironment) {
    return fromEnvironment;
  }
  return BRICKFIRE_CONTENT_DIR;
}

namespace {

// The characters that numbers and the words true, false and null are made of. Two of them side by
// side read as one token, so whitespace between them carries meaning.
bool PartsWords(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
         c == '-' || c == '+';
}

// The text without the whitespace between its tokens. Content files are laid out for people,
// nearly half their bytes indentation, and the parser pays for every byte it reads: this pass
// costs a fraction of that. Strings stay as written, and a space stays between two words, so
// that "[1 2]" stays two numbers and stays an error. `depth` gets the deepest nesting of arrays
// and objects.
std::string WithoutLayout(std::string_view text, int& depth) {
  depth = 0;
  int open = 0;
  // The input's size is always enough: each character is written at most once, and an added space
  // stands for at least one whitespace character that was skipped.
  std::string compact(text.size(), '\0');
  char* out = compact.data();
  bool inString = false;
  bool escaped = false;
  bool spaced = false;
  for (const char c : text) {
    if (inString) {
      *out++ = c;
      // The character after a backslash is taken as it is, so the quote in \" does not end the
      // string, while in \\" the second backslash is used up and the quote does.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
      spaced = true;
      continue;
    }
    // The check against the start keeps out[-1] inside the buffer when the text begins with
    // whitespace. "[1, 2]" becomes "[1,2]", since the comma is no word character.
    if (spaced && out != compact.data() && PartsWords(out[-1]) && PartsWords(c)) *out++ = ' ';
    spaced = false;
    inString = c == '"';
    if (c == '{' || c == '[') {
      // "[[1],[2]]" opens to 2 twice and gives a depth of 2, not 3. Whether brackets match is left
      // to the parser.
      depth = std::max(depth, ++open);
    } else if (c == '}' || c == ']') {
      --open;
    }
    *out++ = c;
  }
  compact.resize(static_cast<size_t>(out - compact.data()));
  return compact;
}

}  // namespace

nlohmann::json Content::ReadJson(const std::string& relativePath) const {
  const std::string path = root_ + "/" + relativePath;
  const FileRead read = ReadFileWithin(path, CONTENT_FILE_CAP);
  if (read.outcome == FileRead::Outcome::Missing) throw ContentError(path + ": is missing");
  if (read.outcome == FileRead::Outcome::Unreadable) {
    throw ContentError(path + ": cannot be read: " + read.error);
  }
  // The view points into `read`, which lives until the parse has returned.
  return ParseJson(
      std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()), path);
}

// Tries the cheapest way first: ParsePlainJson on the text as it stands, then the general parser
// on the compacted text when that gives nothing. Only a text that both refuse is parsed a third
// time.
nlohmann::json Content::ParseJson(std::string_view text, const std::string& path) {
  if (std::optional<nlohmann::json> plain = ParsePlainJson(text)) return std::move(*plain);
  int depth = 0;
  const std::string compact = WithoutLayout(text, depth);
  // The parser and the values' destruction do not recurse, but every level costs memory; the
  // bound lies far beyond what objects may nest (MAX_OBJECT_DEPTH), whose fault names the path.
  if (depth > MAX_JSON_DEPTH) {
    throw ContentError(path + ": values nest more than " + std::to_string(MAX_JSON_DEPTH) +
                       " deep");
  }
  // With the last argument false, a syntax error comes back as a discarded value instead of an
  // exception.
  nlohmann::json json = nlohmann::json::parse(compact, nullptr, false);
  if (!json.is_discarded()) return json;
  // Refused: parsed again as written, for the message's line and column.
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    throw ContentError(path + ": not valid JSON: " + error.what());
  }
}

// The name stays in loadingPrefabs_ while its file is parsed. If A holds a child made from B and B
// one made from A, the second request for A finds no cache entry but finds A in the list, and
// throws instead of recursing without end.
Prefab Content::LoadPrefab(std::string_view name) {
  if (const auto found = prefabs_.find(name); found != prefabs_.end()) return found->second;
  const std::string file = "prefabs/" + std::string(name) + ".json";
  if (std::find(loadingPrefabs_.begin(), loadingPrefabs_.end(), name) != loadingPrefabs_.end()) {
    throw ContentError(root_ + "/" + file + ": the prefab contains itself");
  }
  loadingPrefabs_.emplace_back(name);
  try {
    auto description = std::make_shared<ObjectDescription>(
        ParseObjectDescription(ReadJson(file), root_ + "/" + file, *this));
    if (description->name.empty()) description->name = std::string(name);
    loadingPrefabs_.pop_back();
    Prefab prefab(std::move(description), root_ + "/" + file);
    prefabs_.emplace(std::string(name), prefab);
    return prefab;
  } catch (...) {
    loadingPrefabs_.pop_back();
    throw;
  }
}

// Parsing a scene loads its base through this method first, so a whole chain of bases is cached
// before the scene itself. All callers share one description, which is why it is handed out as
// const.
std::shared_ptr<const SceneDescription> Content::LoadScene(std::string_view name) {
  if (const auto found = scenes_.find(name); found != scenes_.end()) return found->second;
  const std::string file = "scenes/" + std::string(name) + ".json";
  if (std::find(loadingScenes_.begin(), loadingScenes_.end(), name) != loadingScenes_.end()) {
    throw ContentError(root_ + "/" + file + ": the scene is its own base");
  }
  loadingScenes_.emplace_back(name);
  std::shared_ptr<SceneDescription> scene;
  try {
    scene = std::make_shared<SceneDescription>(
        ParseSceneDescription(ReadJson(file), root_ + "/" + file, *this));
  } catch (...) {
    loadingScenes_.pop_back();
    throw;
  }
  loadingScenes_.pop_back();
  // A scene file cannot name itself, since its parser refuses a "name" key. The name is set before
  // the description is shared.
  scene->name = std::string(name);
  scenes_.emplace(std::string(name), scene);
  return scene;
}

// Read at the first call and kept, so later edits of the file are not seen. settings_ is filled
// only after the check, and a faulty file throws again at the next call.
const nlohmann::json& Content::settings() {
  if (!settings_) {
    const std::string path = root_ + "/settings.json";
    nlohmann::json settings =
        FileExists(path) ? ReadJson("settings.json") : nlohmann::json::object();
    if (!settings.is_object()) throw ContentError(path + ": the file must hold a JSON object");
    settings_ = std::make_unique<nlohmann::json>(std::move(settings));
  }
  return *settings_;
}

// Order and duplicates stay as listed, because a scene's position is its index. Whether the scenes
// exist is not checked here.
std::vector<std::string> Content::BuildScenes() {
  const nlohmann::json& json = settings();
  const auto found = json.find("scenes");
  if (found == json.end()) return {};
  if (!found->is_array()) throw ContentError(root_ + "/settings.json: \"scenes\" must be an array of names");
  std::vector<std::string> names;
  for (const auto& name : *found) {
    if (!name.is_string()) throw ContentError(root_ + "/settings.json: \"scenes\" must be an array of names");
    names.push_back(name.get<std::string>());
  }
  return names;
}

// Must run before prefabs or scenes that use these names are loaded: their parser refuses a layer
// that LayerMask does not know. Without a "layers" setting the current names stay.
void Content::ApplyLayerNames() {
  const nlohmann::json& json = settings();
  const auto found = json.find("layers");
  if (found == json.end()) return;
  std::vector<std::string> names;
  if (found->is_array()) {
    for (const auto& name : *found) {
      // Stopping early leaves `names` shorter than the list, which the size comparison below
      // catches: ["A", 3, "B"] gives 1 name against 3 entries.
      if (!name.is_string()) break;
      names.push_back(name.get<std::string>());
    }
  }
  if (!found->is_array() || names.size() != found->size()) {
    throw ContentError(root_ + "/settings.json: \"layers\" must be an array of names");
  }
  LayerMask::SetNames(std::move(names));
}

}  // namespace engine
