#pragma once
// Component types by the names content uses for them.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/GameObject.h"

namespace engine {

class Component;

class ComponentRegistry {
 public:
  using Factory = std::function<Component*(GameObject&)>;

  template <class T>
  void Register(std::string name) {
    factories_[std::move(name)] = [](GameObject& object) -> Component* {
      return object.AddComponent<T>();
    };
  }

  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  // The named type's factory, which stays in place for the registry's life; nullptr when the
  // name is unknown. Descriptions keep it, so the copies of a template skip the search by name.
  const Factory* Find(std::string_view name) const {
    const auto found = factories_.find(name);
    return found == factories_.end() ? nullptr : &found->second;
  }
  // Adds a component of the named type to the object; nullptr when the name is unknown.
  Component* Create(std::string_view name, GameObject& object) const {
    const Factory* factory = Find(name);
    return factory ? (*factory)(object) : nullptr;
  }

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
