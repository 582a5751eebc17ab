#pragma once
// Scenes by build index (settings "scenes": 0 is the start-up scene, 1 the game scene).
// Loading a scene replaces every object of the active scene except those that survive loads.
// An asynchronous load parses and builds the new scene over several frames, then activates it
// at the start of a frame once activation is allowed.

#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/content/Description.h"

namespace engine {

class World;
class ObjectBuilder;
class GameObject;

class AsyncOperation {
 public:
  // 0 to 0.9 while loading; it stays at 0.9 until activation is allowed, then reaches 1.
  float progress() const { return progress_; }
  bool isDone() const { return isDone_; }
  // False when the scene could not be loaded (the error is logged).
  bool succeeded() const { return succeeded_; }
  bool allowSceneActivation = true;
  Event<> completed;

 private:
  friend class SceneManager;
  float progress_ = 0.0f;
  bool isDone_ = false;
  bool succeeded_ = true;
};

class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();

  // Loads at once; false (and an error logged) when the scene cannot be built.
  bool LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  int activeSceneIndex() const { return activeIndex_; }
  const std::string& activeSceneName() const { return activeName_; }
  int sceneCountInBuildSettings() const;

  // Called by the world at the start of each frame.
  void Advance();

 private:
  struct Load {
    int buildIndex;
    std::shared_ptr<AsyncOperation> operation;
    std::shared_ptr<const SceneDescription> description;
    std::unique_ptr<ObjectBuilder> builder;
    std::vector<GameObject*> roots;
    size_t nextObject = 0;
    int scene = 0;
  };

  // Objects built per frame by an asynchronous load.
  static constexpr size_t OBJECTS_PER_FRAME = 8;

  bool Begin(Load& load);
  bool BuildSome(Load& load, size_t count);
  void Activate(Load& load);
  void Fail(Load& load, const std::string& message);

  World& world_;
  std::unique_ptr<Load> pending_;
  int activeIndex_ = -1;
  std::string activeName_;
  int nextSceneId_ = 1;
};

}  // namespace engine
