#pragma once
// Builds game objects from descriptions: the objects stay dormant (no hooks, not found by
// queries) until the caller activates them, so a tree is complete, fields and references
// included, before any Awake runs.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/Description.h"
#include "engine/content/Fields.h"

namespace engine {

class World;
class GameObject;
class Transform;

class ObjectBuilder {
 public:
  ObjectBuilder(World& world, std::string file) : world_(world), file_(std::move(file)) {}

  // A prefab copy with its references resolved from its root; nullptr on a content error, which
  // is logged, and nothing is left behind.
  GameObject* Build(const ObjectDescription& description, Transform* parent);

  // For scenes: root objects one by one, then the references among all of them.
  // Both throw ContentError.
  GameObject* BuildTree(const ObjectDescription& description, Transform* parent, int scene,
                        const ObjectPlace* parentPlace = nullptr);
  void ResolveReferences(const std::function<GameObject*(const std::string& path)>& find);

  // Removes everything built so far (after an error).
  void DestroyBuilt();

  // One tree in `scene` with its references resolved from its root; throws ContentError.
  GameObject* BuildCopy(const ObjectDescription& description, Transform* parent, int scene);

  // How a scene's references find their object: "Root" or "Root/Child/..." among its roots.
  static GameObject* FindInRoots(const std::vector<GameObject*>& roots, const std::string& path);

 private:
  World& world_;
  std::string file_;
  std::vector<PendingReference> pending_;
  // The place of every object built since the references were last resolved, kept where it is.
  std::deque<ObjectPlace> objectPlaces_;
  std::vector<GameObject*> built_;  // roots built by this builder
};

}  // namespace engine
