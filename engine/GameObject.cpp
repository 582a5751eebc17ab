/*
 * Keeps an object's activation, layer, scene and component list in step with its world. An object
 * is active in the hierarchy when its own switch is on and its parent, if any, is active there.
 * SetActive and OnParentChanged work that out again and, only on a change, send it down the tree.
 * While dormant, an object records its switch and runs no hooks.
 */
#include "engine/GameObject.h"

#include "engine/Component.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, int scene)
    : world_(&world), name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  // The physics world files colliders by layer.
  for (const auto& component : components_) {
    if (const auto* collider = dynamic_cast<const Collider*>(component.get())) {
      world_->physics().LayerChanged(*collider);
    }
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (dormant_) return;
  const Transform* parent = transform_.parent();
  // Switching on a child of an inactive parent gives false, which matches the current state, so no
  // hook runs until the parent wakes.
  const bool inHierarchy = active && (!parent || parent->gameObject().activeInHierarchy_);
  if (inHierarchy != activeInHierarchy_) PropagateActivation(inHierarchy);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  Component& added = *component;
  components_.push_back(std::move(component));
  // A remembered nullptr may be wrong now, so lookups are cleared before the world learns of the
  // component.
  ForgetLookups();
  world_->OnComponentAdded(added);
}

void GameObject::ReserveComponents(size_t more) { components_.reserve(components_.size() + more); }

void GameObject::Remember(size_t type, void* found) const {
  // The slots are used in a ring: with four, the fifth new type overwrites the first.
  lookups_[nextLookup_] = {type, found};
  nextLookup_ = (nextLookup_ + 1) % lookups_.size();
}

void GameObject::ForgetLookups() const {
  lookups_.fill({});
  nextLookup_ = 0;
}

void GameObject::PropagateActivation(bool active) {
  // Set before the hooks, so they see the new state; if one reverses it, the component loop below
  // stops.
  activeInHierarchy_ = active;
  // Hooks may add components or children: walk by index.
  for (size_t i = 0; i < components_.size() && activeInHierarchy_ == active; ++i) {
    world_->SetComponentActive(*components_[i], active);
  }
  // A child may leave during its own hooks (a single instance moving to the root as it wakes):
  // the next one then takes its place, and is not skipped.
  for (size_t i = 0; i < transform_.childCount();) {
    Transform* const childTransform = transform_.GetChild(i);
    GameObject& child = childTransform->gameObject();
    if (child.activeSelf_ && !child.dormant_ && child.activeInHierarchy_ != active) {
      child.PropagateActivation(active);
    }
    if (i < transform_.childCount() && transform_.GetChild(i) == childTransform) ++i;
  }
}

void GameObject::OnParentChanged() {
  const Transform* parent = transform_.parent();
  // Comes before the dormant check, so objects still being built take their parent's scene too.
  // One moved to the root keeps its scene.
  if (parent) world_->SetScene(*this, parent->gameObject().scene_);
  if (dormant_) return;
  const bool inHierarchy = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (inHierarchy != activeInHierarchy_) PropagateActivation(inHierarchy);
}

}  // namespace engine
