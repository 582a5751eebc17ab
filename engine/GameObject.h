#pragma once
// A named object in the world with a transform and components.

#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/TypeLists.h"

namespace engine {

class Component;
class World;

// The scene of objects that survive scene loads.
inline constexpr int PERSISTENT_SCENE = -1;

class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name, int scene);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }
  int scene() const { return scene_; }
  // When it was made, among all objects of its world (the order of the world's scans).
  uint64_t creationOrder() const { return creationOrder_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T* raw = component.get();
    // Its class's record, which the world reads as it lists the component (named through T:
    // Component is complete by the time a component class is).
    raw->class_ = &T::template ClassOf<T>();
    Attach(std::move(component));
    return raw;
  }

  // The first component of type T (or derived from it), or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (auto* typed = dynamic_cast<T*>(component.get())) {
        return typed;
      }
    }
    return nullptr;
  }
  // The same as GetComponent, remembered until this object's components change: for lookups that
  // per-frame code repeats on the same objects (the interface's, every frame). A few types are
  // remembered per object; asking for more replaces the oldest.
  template <class T>
  T* CachedComponent() const {
    const size_t type = detail::TypeListId<T>();
    for (const CachedLookup& lookup : lookups_) {
      if (lookup.type == type) return static_cast<T*>(lookup.found);
    }
    T* found = GetComponent<T>();
    Remember(type, static_cast<void*>(found));
    return found;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& component : components_) {
      if (auto* typed = dynamic_cast<T*>(component.get())) {
        out.push_back(typed);
      }
    }
  }
  // This object first, then its parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const Transform* child : transform_.children()) {
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (const Transform* child : transform_.children()) {
      child->gameObject().GetComponentsInChildren(out, includeInactive);
    }
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Room for `more` components beyond those it has, for a loader that knows how many come.
  void ReserveComponents(size_t more);

 private:
  friend class World;
  friend class Transform;

  void Attach(std::unique_ptr<Component> component);
  void Remember(size_t type, void* found) const;
  void ForgetLookups() const;
  void OnParentChanged();
  // Runs the activation hooks of this object and its active children after a change.
  void PropagateActivation(bool active);

  World* world_;
  uint64_t creationOrder_ = 0;
  size_t slot_ = 0;  // its place in the world's list of objects
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  int scene_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when the world activates the object
  bool dormant_ = true;             // being built by a loader: no hooks yet, not found by queries
  bool destroyQueued_ = false;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;

  struct CachedLookup {
    size_t type = SIZE_MAX;  // SIZE_MAX: an empty slot
    void* found = nullptr;   // the component as that type, or nullptr when it has none
  };
  mutable std::array<CachedLookup, 4> lookups_{};
  mutable size_t nextLookup_ = 0;  // the slot the next new type takes
};

}  // namespace engine
