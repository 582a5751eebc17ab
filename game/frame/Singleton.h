#pragma once
// The base of every single-instance component. `Instance()` finds or creates the one registered
// instance of T; a later copy registering itself is destroyed. Subclasses do their set-up in
// InitializationSingleton and their tear-down in DestroySingleton (not in Awake / OnDestroy).
// The registered instance is one per world (see engine/WorldLocal.h).

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Ref.h"
#include "engine/World.h"
#include "engine/WorldLocal.h"
#include "engine/content/FieldsFwd.h"

namespace game {

// The full name of a type as the code spells it ("game::ProjectContext").
std::string FullTypeName(const std::type_info& type);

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
    if (!registered) {
      *_instance = engine::Ref<T>(instance);
      if (static_cast<Singleton*>(instance)->_dontDestroyOnLoad)
        engine::DontDestroyOnLoad(&instance->gameObject());
      static_cast<Singleton*>(instance)->InitializationSingleton();
    } else if (registered != instance) {
      if (static_cast<Singleton*>(registered)->_destoroyCloneObj) {
        engine::Destroy(&instance->gameObject());
      } else {
        engine::Destroy(instance);
      }
    }
  }

  void LoadFields(engine::FieldReader& reader) override {
    ReadSingletonFields(reader, _dontDestroyOnLoad, _destoroyCloneObj);
  }

 protected:
  virtual void InitializationSingleton() {}
  virtual void DestroySingleton() {}

  void Awake() override { SetInstance(static_cast<T*>(this)); }
  void OnDestroy() override {
    if (_instance->Get() == this) DestroySingleton();
  }

  bool _dontDestroyOnLoad = true;
  bool _destoroyCloneObj = false;

 private:
  [[gnu::noinline]] static T* FindOrCreate() {
    if (T* existing = engine::FindObjectOfType<T>()) {
      // Found in the scene: registered without the persistence step.
      *_instance = engine::Ref<T>(existing);
      static_cast<Singleton*>(existing)->InitializationSingleton();
      return existing;
    }
    engine::GameObject* object =
        engine::World::Current().CreateGameObject("Singleton:" + FullTypeName(typeid(T)));
    return object->AddComponent<T>();  // its Awake registers it
  }

  static inline engine::WorldLocal<engine::Ref<T>> _instance;  // one per world
};

}  // namespace game
