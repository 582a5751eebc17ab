#pragma once
// The content folder: settings.json, scenes/ and prefabs/, and the component types that content
// may name. Files are parsed once and shared.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Description.h"
#include "engine/content/Prefab.h"

namespace engine {

class Content {
 public:
  explicit Content(std::string root);

  // The folder given by BRICKFIRE_CONTENT, else the repository's content/ folder.
  static std::string DefaultRoot();

  const std::string& root() const { return root_; }
  ComponentRegistry& components() { return components_; }
  const ComponentRegistry& components() const { return components_; }

  // content/prefabs/<name>.json; throws ContentError when missing or wrong.
  Prefab LoadPrefab(std::string_view name);
  // content/scenes/<name>.json; throws ContentError when missing or wrong.
  std::shared_ptr<const SceneDescription> LoadScene(std::string_view name);
  // content/settings.json (an empty object when the folder has none); throws when unreadable.
  const nlohmann::json& settings();
  // The scene names in build order (settings "scenes"): 0 is the start-up scene.
  std::vector<std::string> BuildScenes();
  // Names the collision layers as settings "layers" lists them; throws ContentError when the
  // list is not an array of names.
  void ApplyLayerNames();

  // Arrays and objects inside each other in one file, at most.
  static constexpr int MAX_JSON_DEPTH = 1 << 15;

  // Parses a JSON file of the content folder; throws ContentError naming it.
  nlohmann::json ReadJson(const std::string& relativePath) const;
  // The text of a content file named `path`, parsed as ReadJson parses it.
  static nlohmann::json ParseJson(std::string_view text, const std::string& path);

 private:
  std::string root_;
  ComponentRegistry components_;
  std::map<std::string, Prefab, std::less<>> prefabs_;
  std::vector<std::string> loadingPrefabs_;  // to report a prefab that contains itself
  std::vector<std::string> loadingScenes_;   // to report a scene that is its own base
  std::map<std::string, std::shared_ptr<const SceneDescription>, std::less<>> scenes_;
  std::unique_ptr<nlohmann::json> settings_;
};

}  // namespace engine
