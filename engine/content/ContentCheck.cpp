#include "engine/content/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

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
  // With the error code given, a folder that cannot be opened yields no entries instead of
  // throwing, so a missing prefabs folder counts as having none.
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  // Directory order is unspecified; sorting keeps the order of the reports the same from run to
  // run.
  std::sort(names.begin(), names.end());
  return names;
}

// A fault found inside another (a prefab named by a field of a broken prefab, say) is reported
// only where it lies.
std::vector<std::string> EachFaultOnce(const std::vector<std::string>& found) {
  std::vector<std::string> once;
  for (const std::string& error : found) {
    if (std::find(once.begin(), once.end(), error) != once.end()) continue;
    // A longer message that contains a shorter one is dropped: with "a: bad" and "b: a: bad"
    // found, only "a: bad" stays. The strict length test keeps a message from matching itself.
    const bool inner = std::any_of(found.begin(), found.end(), [&](const std::string& other) {
      return other.size() < error.size() && error.find(other) != std::string::npos;
    });
    if (!inner) once.push_back(error);
  }
  return once;
}

// The scene's objects from `first` on, built dormant by `builder` after `roots` (the objects
// built before them that their references may name, which they join), their references
// resolved. On a ContentError what the builder built is removed.
void BuildSceneObjects(World& world, ObjectBuilder& builder, const SceneDescription& scene,
                       size_t first, std::vector<GameObject*>& roots) {
  try {
    for (size_t i = first; i < scene.objects.size(); ++i) {
      roots.push_back(builder.BuildTree(scene.objects[i], nullptr, world.activeScene()));
    }
    builder.ResolveReferences(
        [&roots](const std::string& path) { return ObjectBuilder::FindInRoots(roots, path); });
  } catch (const ContentError&) {
    builder.DestroyBuilt();
    throw;
  }
}

class Checker {
 public:
  explicit Checker(Content& content) : content_(content), world_(&content) {}
  ~Checker() {
    for (auto& [name, scene] : scenes_) scene.builder->DestroyBuilt();
  }
  Checker(const Checker&) = delete;
  Checker& operator=(const Checker&) = delete;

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
      // Throws on a bad layer list, which ends this block, so the scene names are then not looked
      // at.
      content_.ApplyLayerNames();
      for (const std::string& scene : content_.BuildScenes()) {
        const std::string file = content_.root() + "/scenes/" + scene + ".json";
        if (!fs::is_regular_file(file)) {
          // Pushed, not thrown, so that each missing scene is listed.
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
      if (!scenes_.contains(name)) Build(name);  // else built already, as a scene's base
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

  // A scene's objects, built and kept until the end of the check, so that the scenes standing on
  // it build only their own objects on top, their references finding the base's objects.
  struct BuiltScene {
    std::unique_ptr<ObjectBuilder> builder;
    std::vector<GameObject*> roots;  // the base's first
  };

  // Throws ContentError naming the scene's file.
  const BuiltScene& Build(const std::string& name) {
    const std::shared_ptr<const SceneDescription> scene = content_.LoadScene(name);
    BuiltScene built{std::make_unique<ObjectBuilder>(world_, content_.root() + "/scenes/" + name + ".json"),
                     {}};
    size_t first = 0;
    if (const BuiltScene* base = scene->base.empty() ? nullptr : Base(scene->base)) {
      built.roots = base->roots;
      first = scene->baseObjects;
    }
    BuildSceneObjects(world_, *built.builder, *scene, first, built.roots);
    return scenes_.emplace(name, std::move(built)).first->second;
  }

  // The base built; nothing when it is broken, which its own check reports, and the scene on it
  // is then built whole, so that its faults are named as its own.
  const BuiltScene* Base(const std::string& name) {
    if (const auto found = scenes_.find(name); found != scenes_.end()) return &found->second;
    try {
      return &Build(name);
    } catch (const ContentError&) {
      return nullptr;
    }
  }

  Content& content_;
  World world_;
  std::map<std::string, BuiltScene> scenes_;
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
  std::vector<GameObject*> roots;
  BuildSceneObjects(world, builder, scene, 0, roots);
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
