/*
 * Replaces the active scene by reading a description, building its objects and then switching the
 * world over to them. LoadScene runs those stages in one call, while LoadSceneAsync only records a
 * request that Advance carries one stage further per call. Both share the Load record, which holds
 * the progress between stages. The active scene changes only in Activate, so a load that fails
 * earlier leaves it in place and reports through its operation.
 */
#include "engine/SceneManager.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"
#include "engine/content/ObjectBuilder.h"

namespace engine {

SceneManager::SceneManager(World& world) : world_(world) {}

SceneManager::~SceneManager() = default;

int SceneManager::sceneCountInBuildSettings() const {
  Content* content = world_.content();
  if (!content) return 0;
  try {
    return static_cast<int>(content->BuildScenes().size());
  } catch (const ContentError&) {
    return 0;
  }
}

bool SceneManager::LoadScene(int buildIndex) {
  // Nobody receives this operation, but Begin, Activate and Fail write to it unconditionally.
  Load load{buildIndex, std::make_shared<AsyncOperation>(), nullptr, nullptr, {}, 0, 0};
  if (!Begin(load) || !BuildSome(load, load.description->objects.size())) return false;
  Activate(load);
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (pending_) {
    // One load at a time: the newer request replaces the one still being built.
    pending_->builder->DestroyBuilt();
    Fail(*pending_, "Scene load replaced by a newer one");
  }
  pending_ = std::make_unique<Load>();
  pending_->buildIndex = buildIndex;
  pending_->operation = std::make_shared<AsyncOperation>();
  return pending_->operation;
}

void SceneManager::Advance() {
  if (!pending_) return;
  Load& load = *pending_;
  if (!load.description) {
    if (!Begin(load)) {
      pending_.reset();
      return;
    }
    load.operation->progress_ = 0.1f;
    return;
  }
  const size_t total = load.description->objects.size();
  if (load.nextObject < total) {
    if (!BuildSome(load, OBJECTS_PER_FRAME)) {
      pending_.reset();
      return;
    }
    // With 20 objects, built 8 per call, progress reads 0.42, 0.74 and then 0.9; activation waits
    // for a later call.
    load.operation->progress_ =
        load.nextObject < total
            ? 0.1f + 0.8f * static_cast<float>(load.nextObject) / static_cast<float>(total)
            : 0.9f;
    return;
  }
  load.operation->progress_ = 0.9f;
  if (!load.operation->allowSceneActivation) return;
  // Taken out of pending_ first: Activate raises completed, and a listener that starts another
  // load would otherwise find this one still pending and destroy its objects.
  std::unique_ptr<Load> finished = std::move(pending_);
  Activate(*finished);
}

bool SceneManager::Begin(Load& load) {
  Content* content = world_.content();
  try {
    // Thrown here so that a missing content folder ends in the same catch, and the same Fail, as a
    // bad index or file.
    if (!content) throw ContentError("no content folder: scenes cannot be loaded");
    const std::vector<std::string> scenes = content->BuildScenes();
    if (load.buildIndex < 0 || static_cast<size_t>(load.buildIndex) >= scenes.size()) {
      throw ContentError("Scene load: no scene with build index " + std::to_string(load.buildIndex));
    }
    load.description = content->LoadScene(scenes[static_cast<size_t>(load.buildIndex)]);
    load.builder = std::make_unique<ObjectBuilder>(
        world_, content->root() + "/scenes/" + load.description->name + ".json");
    load.scene = nextSceneId_++;
    return true;
  } catch (const ContentError& error) {
    Fail(load, error.what());
    return false;
  }
}

bool SceneManager::BuildSome(Load& load, size_t count) {
  try {
    const auto& objects = load.description->objects;
    for (size_t built = 0; built < count && load.nextObject < objects.size(); ++built) {
      load.roots.push_back(
          load.builder->BuildTree(objects[load.nextObject++], nullptr, load.scene));
    }
    // References are resolved only after the last object is built, since a path may lead to a root
    // that comes later in the list.
    if (load.nextObject < objects.size()) return true;
    const std::vector<GameObject*>& roots = load.roots;
    load.builder->ResolveReferences([&roots](const std::string& path) {
      return ObjectBuilder::FindInRoots(roots, path);
    });
    return true;
  } catch (const ContentError& error) {
    load.builder->DestroyBuilt();
    Fail(load, error.what());
    return false;
  }
}

void SceneManager::Activate(Load& load) {
  // Remembered before the switch, because UnloadScene needs the old id once activeScene_ names the
  // new scene. The new roots are activated after the old scene is unloaded.
  const int previous = world_.activeScene_;
  world_.activeScene_ = load.scene;
  activeIndex_ = load.buildIndex;
  activeName_ = load.description->name;
  world_.UnloadScene(previous);
  world_.Activate(load.roots);
  load.operation->progress_ = 1.0f;
  load.operation->isDone_ = true;
  load.operation->completed.Raise();
}

void SceneManager::Fail(Load& load, const std::string& message) {
  Debug::LogError(message);
  // Set before completed is raised, so listeners see a finished, failed load; progress stays where
  // it stopped.
  load.operation->succeeded_ = false;
  load.operation->isDone_ = true;
  load.operation->completed.Raise();
}

}  // namespace engine
