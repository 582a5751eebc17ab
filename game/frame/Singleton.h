#pragma once
// The base of every single-instance component. `Instance()` finds or creates the one registered
// instance of T; a later copy registering itself is destroyed. Subclasses do their set-up in
// InitializationSingleton and their tear-down in DestroySingleton (not in Awake / OnDestroy).
// An instance placed in a scene is the one registered, even for a reader that asks during the
// scene's set-up before the instance has woken (see BeforeAwake).
// The registered instance is one per world (see engine/WorldLocal.h).

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/Ref.h"
#include "engine/World.h"
#include "engine/WorldLocal.h"
#include "engine/content/FieldsFwd.h"

namespace game {

// The full name of a type as the code spells it ("game::ProjectContext").
std::string FullTypeName(const std::type_info& type);

// Logged when a scene's instance comes after a default one was made on first use: whatever
// asked for it so early got code defaults in place of the scene's content.
void ReportSceneInstanceAfterDefault(const std::type_info& type);

// The fields every singleton takes from content, read here so that the template needs no reader.
void ReadSingletonFields(engine::FieldReader& reader, bool& dontDestroyOnLoad,
                         bool& destoroyCloneObj);

template <class T>
class Singleton : public engine::Component {
 public:
  // Asked many times a frame (shells ask for the pause flag every step): finding the registered
  // instance costs a few instructions, and finding or making one stays out of line.
  static T* Instance() {
    T* registered = _instance->Get();
    return registered ? registered : FindOrCreate();
  }
  // The registered instance, or nullptr: for callers that must not make one.
  static T* Registered() { return _instance->Get(); }

  // Registers `instance`, or destroys it when another one is registered (a duplicate).
  static void SetInstance(T* instance) {
    T* registered = _instance->Get();
    if (!registered) registered = RegisterClaimed();
    if (!registered) {
      *_instance = engine::Ref<T>(instance);
      MakePersistent(instance);
      static_cast<Singleton*>(instance)->InitializationSingleton();
    } else if (registered == instance) {
      // Reached and set up ahead of its own Awake: the persistence step waited for it.
      if (std::exchange(static_cast<Singleton*>(instance)->_awaitingAwake, false)) {
        MakePersistent(instance);
      }
    } else if (static_cast<Singleton*>(registered)->_destoroyCloneObj) {
      engine::Destroy(&instance->gameObject());
    } else {
      engine::Destroy(instance);
    }
  }

  void LoadFields(engine::FieldReader& reader) override {
    ReadSingletonFields(reader, _dontDestroyOnLoad, _destoroyCloneObj);
  }

 protected:
  virtual void InitializationSingleton() {}
  virtual void DestroySingleton() {}

  // A scene (or a copy) that brings an instance claims the registration before anything of it
  // wakes, so whatever asks for the instance during that set-up gets the scene's own, with its
  // content, and never a default one made on the spot.
  void BeforeAwake() override {
    if (T* registered = _instance->Get()) {
      if (static_cast<Singleton*>(registered)->_madeByDefault) {
        ReportSceneInstanceAfterDefault(typeid(T));
      }
      return;  // its Awake meets the registered one as a duplicate
    }
    if (!_claimed->Get()) *_claimed = engine::Ref<T>(static_cast<T*>(this));
  }
  void Awake() override { SetInstance(static_cast<T*>(this)); }
  void OnDestroy() override {
    if (_instance->Get() == this) DestroySingleton();
  }

  bool _dontDestroyOnLoad = true;
  bool _destoroyCloneObj = false;

 private:
  static void MakePersistent(T* instance) {
    if (static_cast<Singleton*>(instance)->_dontDestroyOnLoad) {
      engine::DontDestroyOnLoad(&instance->gameObject());
    }
  }

  // Registers and sets up the claimed instance, if one is waiting: nullptr when none is.
  static T* RegisterClaimed() {
    T* claimed = _claimed->Get();
    if (!claimed) return nullptr;
    *_claimed = engine::Ref<T>();
    *_instance = engine::Ref<T>(claimed);
    // Its own object is still waking: moving it out of its parent now would upset that.
    static_cast<Singleton*>(claimed)->_awaitingAwake = true;
    static_cast<Singleton*>(claimed)->InitializationSingleton();
    return claimed;
  }

  [[gnu::noinline]] static T* FindOrCreate() {
    if (T* claimed = RegisterClaimed()) return claimed;
    if (T* existing = engine::FindObjectOfType<T>()) {
      // Found in the scene: registered without the persistence step.
      *_instance = engine::Ref<T>(existing);
      static_cast<Singleton*>(existing)->InitializationSingleton();
      return existing;
    }
    engine::GameObject* object =
        engine::World::Current().CreateGameObject("Singleton:" + FullTypeName(typeid(T)));
    T* made = object->AddComponent<T>();  // its Awake registers it
    static_cast<Singleton*>(made)->_madeByDefault = true;
    return made;
  }

  bool _awaitingAwake = false;  // registered before its Awake, which still owes the persistence
  bool _madeByDefault = false;  // made on first use, with the code's defaults and no content

  static inline engine::WorldLocal<engine::Ref<T>> _instance;  // one per world
  // A scene's instance between the scene's coming into play and its own Awake.
  static inline engine::WorldLocal<engine::Ref<T>> _claimed;
};

}  // namespace game
