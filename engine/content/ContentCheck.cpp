#include "engine/content/ContentCheck.h"

#include <algorithm>
#include <filesystem>

#include "engine/World.h"
#include "engine/content/ContentError.h"
#include "engine/content/ObjectBuilder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The names (without ".json") of the JSON files of a content subfolder, sorted.
std::vector<std::string> JsonFilesOf(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A fault found inside another (a prefab named by a field of a broken prefab, say) is reported
// only where it lies.
std::vector<std::string> EachFaultOnce(const std::vector<std::string>& found) {
  std::vector<std::string> once;
  for (const std::string& error : found) {
    if (std::find(once.begin(), once.end(), error) != once.end()) continue;
    const bool inner = std::any_of(found.begin(), found.end(), [&](const std::string& other) {
      return other.size() < error.size() && error.find(other) != std::string::npos;
    });
    if (!inner) once.push_back(error);
  }
  return once;
}

class Checker {
 public:
  explicit Checker(Content& content) : content_(content), world_(&content) {}

  void Settings() {
    const std::string path = content_.root() + "/settings.json";
    ++result_.filesChecked;
    if (!fs::is_regular_file(path)) {
      errors_.push_back(path + ": is missing");
      return;
    }
    Catch([&] {
      const nlohmann::json& settings = content_.settings();
      for (const char* key : {"productName", "identifier"}) {
        if (settings.contains(key) && !settings[key].is_string()) {
          throw ContentError(path + ": \"" + key + "\" must be a text");
        }
      }
      content_.ApplyLayerNames();
      for (const std::string& scene : content_.BuildScenes()) {
        const std::string file = content_.root() + "/scenes/" + scene + ".json";
        if (!fs::is_regular_file(file)) {
          errors_.push_back(path + ": \"scenes\" names \"" + scene + "\", but " + file +
                            " is missing");
        }
      }
    });
  }

  void Prefab(const std::string& name) {
    ++result_.filesChecked;
    Catch([&] {
      const engine::Prefab prefab = content_.LoadPrefab(name);
      BuildAndDrop(world_, *prefab.description(), prefab.source());
    });
  }

  void Scene(const std::string& name) {
    ++result_.filesChecked;
    Catch([&] {
      const std::shared_ptr<const SceneDescription> scene = content_.LoadScene(name);
      BuildAndDrop(world_, *scene, content_.root() + "/scenes/" + name + ".json");
    });
  }

  ContentCheckResult Result() {
    result_.errors = EachFaultOnce(errors_);
    return result_;
  }

 private:
  template <class F>
  void Catch(F&& check) {
    try {
      check();
    } catch (const ContentError& error) {
      errors_.emplace_back(error.what());
    }
  }

  Content& content_;
  World world_;
  std::vector<std::string> errors_;
  ContentCheckResult result_;
};

}  // namespace

void BuildAndDrop(World& world, const ObjectDescription& prefab, const std::string& file) {
  ObjectBuilder builder(world, file);
  try {
    builder.BuildCopy(prefab, nullptr, world.activeScene());
  } catch (const ContentError&) {
    builder.DestroyBuilt();
    throw;
  }
  builder.DestroyBuilt();
}

void BuildAndDrop(World& world, const SceneDescription& scene, const std::string& file) {
  ObjectBuilder builder(world, file);
  try {
    std::vector<GameObject*> roots;
    for (const ObjectDescription& object : scene.objects) {
      roots.push_back(builder.BuildTree(object, nullptr, world.activeScene()));
    }
    builder.ResolveReferences(
        [&roots](const std::string& path) { return ObjectBuilder::FindInRoots(roots, path); });
  } catch (const ContentError&) {
    builder.DestroyBuilt();
    throw;
  }
  builder.DestroyBuilt();
}

ContentCheckResult CheckContent(Content& content) {
  if (!fs::is_directory(content.root())) {
    const char* fault = fs::exists(content.root()) ? ": is not a folder" : ": is missing";
    return {0, {"content folder " + content.root() + fault}};
  }
  Checker checker(content);
  checker.Settings();
  const std::string scenes = content.root() + "/scenes";
  if (!fs::is_directory(scenes)) {
    ContentCheckResult result = checker.Result();
    result.errors.push_back(scenes + ": the folder of scenes is missing");
    return result;
  }
  for (const std::string& prefab : JsonFilesOf(content.root() + "/prefabs")) checker.Prefab(prefab);
  for (const std::string& scene : JsonFilesOf(scenes)) checker.Scene(scene);
  return checker.Result();
}

}  // namespace engine
