// Content loading on any bytes, as the game loads a content file: the text parsed as the loader
// parses it (layout pass, nesting bound), read as a scene and as a prefab against the game's
// content folder (so that prefab names resolve), and each built, dormant, into a scratch world
// with every component of the engine and the game, then dropped, as the content check does.
// Whatever the bytes, built objects or a ContentError.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/World.h"
#include "engine/content/Content.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ContentError.h"
#include "engine/content/Description.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Content& content = GameContent();
  static engine::World* world = [&content] {
    auto* made = new engine::World(&content);
    content.ApplyLayerNames();
    return made;
  }();
  nlohmann::json json;
  try {
    json = engine::Content::ParseJson(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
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
