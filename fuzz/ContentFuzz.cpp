// Content loading on any bytes: the bytes parsed as JSON, then read as a scene and as a prefab
// against the game's content folder (so that prefab names can resolve). Whatever the bytes, a
// description or a ContentError.

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/content/Description.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Content content(BRICKFIRE_CONTENT_DIR);
  const nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
  if (json.is_discarded()) return 0;
  try {
    engine::ParseSceneDescription(json, "fuzz-scene.json", content);
  } catch (const engine::ContentError&) {
  }
  try {
    engine::ParseObjectDescription(json, "fuzz-prefab.json", content);
  } catch (const engine::ContentError&) {
  }
  return 0;
}
