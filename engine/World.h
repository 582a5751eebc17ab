#pragma once
// The world: every game object, the frame loop that drives their components, the clocks, the
// routines, the random source and the scenes. One world is current at a time (the game's, or a
// test's); game code reaches it through the free functions at the bottom.
//
// Frame order (Step):
//   pending scene work; Start of new components
//   fixed steps, as many as the game time asks (each: FixedUpdate, then the step systems,
//     such as physics, which deliver their contacts after stepping)
//   Update; routines and delayed calls that are due; LateUpdate
//   drawing (the caller's callback); end-of-frame routines; deferred destruction

#include <cassert>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/HookList.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/TypeLists.h"
#include "engine/WorldLocal.h"
#include "engine/content/Prefab.h"

namespace engine {

class Content;
class PhysicsWorld;
class SceneManager;

class World;

namespace detail {
// Per thread, so that two games can step side by side in two threads.
inline thread_local World* currentWorld = nullptr;
}  // namespace detail

// Something stepped with the fixed clock after FixedUpdate (the physics world).
class FixedStepSystem {
 public:
  virtual ~FixedStepSystem() = default;
  virtual void FixedStep(float deltaTime) = 0;
};

class World {
 public:
  // The world becomes current until it is destroyed. `content` may be null for worlds built in
  // code; scenes and prefabs then cannot be loaded.
  explicit World(Content* content = nullptr, uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world stepping on this thread, else the newest one made on it (see WorldLocal.h). Read
  // inline: shells and clocks ask for it many times a frame.
  static World& Current() {
    assert(detail::currentWorld && "no world exists");
    return *detail::currentWorld;
  }
  static World* TryCurrent() { return detail::currentWorld; }
  // This world's per-world statics.
  WorldLocals& locals() { return locals_; }

  // One frame of `realDeltaSeconds` of real time.
  void Step(float realDeltaSeconds, const std::function<void()>& draw = {});

  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // Builds a copy of the prefab; nullptr (and an error logged) when its content is wrong.
  GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
  GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position,
                          const glm::quat& rotation, Transform* parent = nullptr);
  // Deferred to the end of the frame; children go with their parent.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  void DontDestroyOnLoad(GameObject* object);

  // Every active and enabled component of type T (a class or an interface), in scan order; the
  // cost is the number found. See TypeLists.h for how long the range stays valid. This is the
  // way for per-frame code to find components.
  template <class T>
  ComponentRange<T> ComponentsOfType() const {
    const std::vector<TypeListEntry>& entries =
        typeLists_.Of(detail::TypeListId<T>(), &MatchType<T>, ExistingComponents());
    return ComponentRange<T>(entries.data(), entries.data() + entries.size());
  }
  // About how many components of type T exist, enabled or not: the room a buffer of them needs.
  template <class T>
  size_t CountMadeOfType() const {
    return typeLists_.MadeOf(detail::TypeListId<T>(), &MatchType<T>, ExistingComponents());
  }

  // Scans every component: for set-up and tests, not for per-frame code (see ComponentsOfType).
  // Unlike ComponentsOfType, these also find disabled components of active objects.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachComponent(includeInactive, [&](Component& component) {
      if (!found) found = dynamic_cast<T*>(&component);
      return found != nullptr;
    });
    return found;
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    ForEachComponent(includeInactive, [&](Component& component) {
      if (auto* typed = dynamic_cast<T*>(&component)) out.push_back(typed);
      return false;
    });
  }
  // A root object by name, or a path from a root ("Field/Camera"); nullptr when absent.
  GameObject* Find(std::string_view path) const;

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  RandomSource& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }
  PhysicsWorld& physics() { return *physics_; }
  SceneManager& scenes() { return *scenes_; }
  Content* content() const { return content_; }
  int activeScene() const { return activeScene_; }

  void AddFixedStepSystem(FixedStepSystem* system);
  void RemoveFixedStepSystem(FixedStepSystem* system);

  size_t ObjectCount() const;

  // Objects made in advance (a pool's) are renewed when they first come into play: each of
  // `objects`, in the order given, takes a place after every object and component made so far,
  // in the world's scans, its frame hooks and its type lists, exactly as if it were made now.
  // So making objects early changes no order of play. Call it outside scans of the world.
  uint64_t objectsMade() const { return objectsMade_; }
  void ObjectsMadeSince(uint64_t made, std::vector<GameObject*>& out) const;
  void Renew(std::span<GameObject* const> objects);

  // A stamp newer than every one given before (see Transform.h).
  uint64_t NextTransformStamp() { return ++transformStamps_; }

 private:
  friend class Component;
  friend class GameObject;
  friend class ObjectBuilder;
  friend class SceneManager;

  GameObject* NewObject(std::string name, int scene);
  // A prefab copy, complete but dormant; nullptr (logged) on a content error.
  GameObject* BuildDormant(const Prefab& prefab, Transform* parent);
  void OnComponentAdded(Component& component);
  void SetComponentActive(Component& component, bool active);
  void OnComponentEnabledChanged(Component& component);
  // Sets whether the component counts as active and enabled, before its OnEnable or OnDisable.
  void SetNotified(Component& component, bool notified);
  // Into and out of the type lists and the hook lists, under the component's creation order.
  void List(Component& component);
  void Unlist(Component& component);
  // Ends the loader's dormancy of built trees (a scene's roots, or one copy) and runs their
  // activation hooks: first BeforeAwake on every component that wakes, then the Awakes, root by
  // root.
  void Activate(std::span<GameObject* const> roots);
  void Activate(GameObject& root) {
    GameObject* const one = &root;
    Activate(std::span<GameObject* const>(&one, 1));
  }
  void SetScene(GameObject& object, int scene);
  void UnloadScene(int scene);

  void RunPendingStarts();
  void FixedStep();
  void ProcessDestroyQueue();
  void DestroyNow(GameObject& object);
  void TearDown(Component& component);
  // At a frame's end: closes the object list's holes a slice at a time once they are worth it,
  // and keeps room ahead in the list. CloseObjectHoles closes them all now.
  void Compact();
  void CloseObjectHoles();
  // Starts a pass from the first hole; CloseHolesFor walks up to `count` more entries of it.
  void StartClosingHoles();
  void CloseHolesFor(size_t count);
  // Calls `hook` on the started components of its list (see HookList.h).
  // One pass of a frame hook; the hook is a template argument so that the pass calls it directly.
  template <Component::FrameHook Hook>
  void RunHook();
  // Calls `visit(Component&)` on every component in scan order until it returns true.
  template <class Visit>
  void ForEachComponent(bool includeInactive, const Visit& visit) const {
    for (const auto& object : objects_) {
      if (!object || object->dormant_ || (!includeInactive && !object->activeInHierarchy_)) {
        continue;
      }
      for (const auto& component : object->components_) {
        if (visit(*component)) return;
      }
    }
  }
  // For a type list: whether a component is a T, and where its T part is; and every component
  // with whether it takes part, to fill a new list.
  template <class T>
  static void* MatchType(Component& component) {
    return static_cast<void*>(dynamic_cast<T*>(&component));
  }
  struct ExistingComponentsOf {
    const World* world;
    template <class Add>
    void operator()(const Add& add) const {
      world->ForEachComponent(true, [&](Component& component) {
        add(component, component.isActiveAndEnabled());
        return false;
      });
    }
  };
  ExistingComponentsOf ExistingComponents() const { return {this}; }

  World* previous_;      // current when this one was made
  WorldLocals locals_;   // outlives every other member
  Content* content_;
  Clock clock_;
  RandomSource random_;
  Scheduler scheduler_;
  std::unique_ptr<PhysicsWorld> physics_;  // stepped as the first fixed-step system
  std::unique_ptr<SceneManager> scenes_;
  int activeScene_ = 0;
  // Null where destroyed or moved to the end; compacted at the ends of frames once a quarter is
  // holes (or its room runs short), so that a frame that destroys a few objects does not walk
  // them all, and a slice a frame, so that no frame walks them all. While a pass runs,
  // [0, closeWrite_) is closed, [closeWrite_, closeRead_) is empty and the rest is yet to be
  // walked.
  std::vector<std::unique_ptr<GameObject>> objects_;
  bool closing_ = false;
  size_t closeRead_ = 0;
  size_t closeWrite_ = 0;
  // The active and enabled components that may have FixedUpdate, Update and LateUpdate.
  HookList hookLists_[Component::FRAME_HOOK_COUNT];
  size_t holes_ = 0;  // the nulls in objects_ outside a running pass's empty stretch
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  // What ProcessDestroyQueue is tearing down, and the children DestroyNow is going through:
  // buffers kept for their room.
  std::vector<Ref<GameObject>> destroyingObjects_;
  std::vector<Ref<Component>> destroyingComponents_;
  std::vector<Transform*> destroyChildren_;
  std::vector<FixedStepSystem*> fixedStepSystems_;
  uint64_t fixedStepCount_ = 0;
  uint64_t objectsMade_ = 0;
  uint64_t transformStamps_ = 0;
  uint64_t componentsMade_ = 0;
  size_t componentsAlive_ = 0;  // made and not torn down: the most a hook list can hold
  mutable TypeLists typeLists_;  // filled on first query, so queries stay const
};

// Game-facing shorthands on the current world.
inline GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
  return World::Current().Instantiate(prefab, parent);
}
inline GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent = nullptr) {
  return World::Current().Instantiate(prefab, position, rotation, parent);
}
inline void Destroy(GameObject* object) { World::Current().Destroy(object); }
inline void Destroy(Component* component) { World::Current().Destroy(component); }
inline void DontDestroyOnLoad(GameObject* object) { World::Current().DontDestroyOnLoad(object); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return World::Current().FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
