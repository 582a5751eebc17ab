// Content loading on any bytes, as the game loads a content file: the text parsed as the loader
// parses it (layout pass, nesting bound), read as a scene and as a prefab against the game's
// content folder (so that prefab names resolve), and each built, dormant, into a scratch world
// with every component of the engine and the game, then dropped, as the content check does.
// Whatever the bytes, built objects or a ContentError. Any text the quick plain-JSON reader takes
// must read to the very value nlohmann's parser reads, since the reader stands in for it.

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/World.h"
#include "engine/content/Content.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ContentError.h"
#include "engine/content/Description.h"
#include "engine/content/PlainJson.h"
#include "engine/content/EngineComponents.h"
#include "game/GameComponents.h"

namespace {

engine::Content& GameContent() {
  static engine::Content* content = [] {
    auto* made = new engine::Content(BRICKFIRE_CONTENT_DIR);
    engine::RegisterEngineComponents(made->components());
    game::RegisterGameComponents(made->components());
    return made;
  }();
  return *content;
}

// Equal and of one type all the way down: nlohmann's == takes 1, 1u and 1.0 as equal; the game's
// field reader does not.
bool SameValue(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it) {
      const auto other = b.find(it.key());
      if (other == b.end() || !SameValue(it.value(), *other)) return false;
    }
    return true;
  }
  if (a.is_array()) {
    for (size_t i = 0; i < a.size(); ++i) {
      if (!SameValue(a[i], b[i])) return false;
    }
    return true;
  }
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Content& content = GameContent();
  static engine::World* world = [&content] {
    auto* made = new engine::World(&content);
    content.ApplyLayerNames();
    return made;
  }();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const std::optional<nlohmann::json> plain = engine::ParsePlainJson(text)) {
    const nlohmann::json full = nlohmann::json::parse(text, nullptr, false);
    if (full.is_discarded() || !SameValue(full, *plain)) std::abort();
  }
  nlohmann::json json;
  try {
    json = engine::Content::ParseJson(text, "fuzz.json");
  } catch (const engine::ContentError&) {
    return 0;
  }
  try {
    const engine::SceneDescription scene =
        engine::ParseSceneDescription(json, "fuzz-scene.json", content);
    engine::BuildAndDrop(*world, scene, "fuzz-scene.json");
  } catch (const engine::ContentError&) {
  }
  try {
    const engine::ObjectDescription prefab =
        engine::ParseObjectDescription(std::move(json), "fuzz-prefab.json", content);
    engine::BuildAndDrop(*world, prefab, "fuzz-prefab.json");
  } catch (const engine::ContentError&) {
  }
  return 0;
}
