#pragma once
// Component types by the names content uses for them.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/GameObject.h"

namespace engine {

class Component;

// The name content gives a component type: the type's own, without its namespaces
// (game::Block is "Block"), read at compile time from the compiler's name of this function.
template <class T>
constexpr std::string_view ComponentTypeName() {
  constexpr std::string_view signature = __PRETTY_FUNCTION__;  // "... [with ]T = ns::Name; ...]"
  constexpr std::string_view key = "T = ";
  constexpr size_t begin = signature.find(key) + key.size();
  constexpr std::string_view qualified =
      signature.substr(begin, signature.find_first_of(";]", begin) - begin);
  constexpr size_t scope = qualified.rfind("::");
  return scope == std::string_view::npos ? qualified : qualified.substr(scope + 2);
}

class ComponentRegistry {
 public:
  using Factory = std::function<Component*(GameObject&)>;

  template <class T>
  void Register(std::string name) {
    factories_[std::move(name)] = [](GameObject& object) -> Component* {
      return object.AddComponent<T>();
    };
  }
  // Each type under its own name (ComponentTypeName), so a name is never written twice.
  template <class... T>
  void Register() {
    (Register<T>(std::string(ComponentTypeName<T>())), ...);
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
