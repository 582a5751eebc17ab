#pragma once
// The base of all behaviour: a component lives on a game object and receives the world's hooks.
//
// Lifecycle (all hooks are optional):
//   BeforeAwake  once, when a scene or a prefab copy comes into play: on each of its components
//              that wakes, before the first Awake among them (not for a component added to an
//              object already in play, whose Awake comes at once)
//   Awake      once, when the component first exists on an active object
//   OnEnable   each time it becomes enabled on an active object (right after Awake the first time)
//   Start      once, before its first FixedUpdate or Update
//   FixedUpdate, Update, LateUpdate   per fixed step / per frame while active and enabled
//   OnDisable  each time it stops being enabled or active
//   OnDestroy  once, when it is destroyed, if Awake ran

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"

namespace engine {

class FieldReader;
class GameObject;
class Transform;
class World;
struct Collision;
class Collider;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  // When it was added, among all components of its world (the scan order of its object).
  uint64_t creationOrder() const { return creationOrder_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  // Calls `callback` after `delay` seconds of game time unless cancelled or this is destroyed.
  InvokeHandle Invoke(std::function<void()> callback, float delay);
  void CancelInvoke(InvokeHandle handle);

  // Reads the editor fields given by content (see engine/content/Fields.h). A component without
  // editor fields keeps this default, which reads none, so any field given is reported.
  virtual void LoadFields(FieldReader& reader);

 protected:
  Component() = default;

  // What others may look up during their own Awake makes itself known here (a single instance).
  virtual void BeforeAwake() {}
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A component without its own FixedUpdate, Update or LateUpdate reaches these, which take it
  // off the world's list for that hook, so the world calls only those that have one, and tell
  // its class, whose later components never join that list. An override must not call them.
  virtual void FixedUpdate() { LacksHook(FIXED_UPDATE); }
  virtual void Update() { LacksHook(UPDATE); }
  virtual void LateUpdate() { LacksHook(LATE_UPDATE); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Contacts, delivered after the physics step that found them.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}

 private:
  friend class GameObject;
  friend class World;
  friend class Physics;
  friend class TypeLists;
  friend class Scheduler;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyQueued_ = false;
  // It started a routine since its routines were last all stopped: disabling one that never did
  // need not look through every routine.
  bool mayHaveRoutines_ = false;
  uint64_t creationOrder_ = 0;
  // The per-frame hooks, as the world lists them: whether it may have one of its own.
  enum FrameHook { FIXED_UPDATE, UPDATE, LATE_UPDATE, FRAME_HOOK_COUNT };
  bool hasHook_[FRAME_HOOK_COUNT] = {true, true, true};
  // What every component of one class shares, made with the class's first component (the same
  // in every world and thread): whether it has each frame hook, learned from the first to reach
  // a base hook (atomics, whose value only ever turns false), which the world reads as it lists
  // a component (World::List); and the class's number, under which each world's type lists keep
  // what the class belongs to.
  struct ComponentClass {
    std::atomic<bool> has[FRAME_HOOK_COUNT] = {true, true, true};
    const size_t id = NewClassId();
  };
  static size_t NewClassId();
  template <class T>
  static ComponentClass& ClassOf() {
    static ComponentClass record;
    return record;
  }
  void LacksHook(FrameHook hook) {
    hasHook_[hook] = false;
    if (class_) class_->has[hook].store(false, std::memory_order_relaxed);
  }
  ComponentClass* class_ = nullptr;  // set as the component is added (GameObject::AddComponent)
};

}  // namespace engine

#include "engine/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
}  // namespace engine
