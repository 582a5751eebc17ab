#include "engine/World.h"

#include <algorithm>
#include <cassert>

#include "engine/Holes.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Room for a busy frame's destroys, so that the first ones in play need none.
constexpr size_t DESTROYS_KEPT = 64;
// Entries of the object list a frame's end walks to close holes: about ten thousand
// instructions, so a pass over a busy field's list spreads over a few dozen frames.
constexpr size_t OBJECTS_CLOSED_A_FRAME = 512;

void MakeCurrent(World* world) {
  detail::currentWorld = world;
  detail::currentLocals = world ? &world->locals() : nullptr;
}

}  // namespace

World::World(Content* content, uint64_t seed)
    : previous_(detail::currentWorld), content_(content), random_(seed) {
  // The first world of a thread takes over what was set before it existed.
  if (!previous_) locals_ = std::move(detail::DetachedLocals());
  MakeCurrent(this);
  physics_ = std::make_unique<PhysicsWorld>(*this);
  scenes_ = std::make_unique<SceneManager>(*this);
  AddFixedStepSystem(physics_.get());
  for (auto* queue : {&destroyObjects_, &destroyingObjects_}) queue->reserve(DESTROYS_KEPT);
  for (auto* queue : {&destroyComponents_, &destroyingComponents_}) queue->reserve(DESTROYS_KEPT);
  destroyChildren_.reserve(DESTROYS_KEPT);
}

World::~World() {
  // Tear everything down while the world is still current, so OnDestroy hooks can reach it.
  World* const outer = detail::currentWorld;
  MakeCurrent(this);
  for (auto& object : objects_) {
    if (object && !object->transform().parent()) Destroy(object.get());
  }
  ProcessDestroyQueue();
  locals_.Clear();
  MakeCurrent(outer == this ? previous_ : outer);
}

GameObject* World::NewObject(std::string name, int scene) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), scene));
  objects_.back()->creationOrder_ = ++objectsMade_;
  objects_.back()->slot_ = objects_.size() - 1;
  return objects_.back().get();
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  GameObject* object = NewObject(std::move(name), activeScene_);
  if (parent) object->transform().SetParent(parent, false);
  Activate(*object);
  return object;
}

GameObject* World::Instantiate(const Prefab& prefab, Transform* parent) {
  GameObject* root = BuildDormant(prefab, parent);
  if (root) Activate(*root);
  return root;
}

GameObject* World::Instantiate(const Prefab& prefab, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent) {
  GameObject* root = BuildDormant(prefab, parent);
  if (!root) return nullptr;
  root->transform().SetPositionAndRotation(position, rotation);
  Activate(*root);
  return root;
}

GameObject* World::BuildDormant(const Prefab& prefab, Transform* parent) {
  if (!prefab) {
    Debug::LogError("Instantiate: the prefab is missing");
    return nullptr;
  }
  ObjectBuilder builder(*this, prefab.source());
  return builder.Build(*prefab.description(), parent);
}

void World::Destroy(GameObject* object) {
  if (!object || object->destroyQueued_) return;
  object->destroyQueued_ = true;
  destroyObjects_.emplace_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyQueued_) return;
  component->destroyQueued_ = true;
  destroyComponents_.emplace_back(component);
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  object->transform().SetParent(nullptr);
  SetScene(*object, PERSISTENT_SCENE);
}

void World::SetScene(GameObject& object, int scene) {
  object.scene_ = scene;
  for (Transform* child : object.transform().children()) SetScene(child->gameObject(), scene);
}

GameObject* World::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& object : objects_) {
    if (!object || object->dormant_ || object->transform().parent() ||
        object->name() != rootName) {
      continue;
    }
    if (slash == std::string_view::npos) return object.get();
    if (Transform* found = object->transform().Find(path.substr(slash + 1))) {
      return &found->gameObject();
    }
  }
  return nullptr;
}

size_t World::ObjectCount() const {
  return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(),
                                           [](const auto& object) { return object != nullptr; }));
}

void World::AddFixedStepSystem(FixedStepSystem* system) { fixedStepSystems_.push_back(system); }

void World::RemoveFixedStepSystem(FixedStepSystem* system) {
  std::erase(fixedStepSystems_, system);
}

// [SECTION] Lifecycle

void World::OnComponentAdded(Component& component) {
  component.creationOrder_ = ++componentsMade_;
  typeLists_.OnCreated(component);
  // A class that learned it lacks a hook keeps its components off that list (World::List), so
  // the lists no longer reach their room by listing everything at a scene's activation.
  ++componentsAlive_;
  for (HookList& list : hookLists_) list.KeepRoomFor(componentsAlive_);
  GameObject& owner = component.gameObject();
  if (!owner.dormant_ && owner.activeInHierarchy_) SetComponentActive(component, true);
}

void World::SetComponentActive(Component& component, bool active) {
  if (active) {
    if (!component.awoken_) {
      component.awoken_ = true;
      component.Awake();
      // Awake may have deactivated or destroyed its object (a duplicate singleton does).
      if (!component.gameObject().activeInHierarchy_) return;
    }
    if (component.enabled_ && !component.enabledNotified_ && !component.destroyQueued_) {
      SetNotified(component, true);
      component.OnEnable();
      if (!component.started_) pendingStart_.emplace_back(&component);
    }
  } else {
    if (component.enabledNotified_) {
      SetNotified(component, false);
      component.OnDisable();
    }
    scheduler_.StopAllOf(component);
  }
}

void World::SetNotified(Component& component, bool notified) {
  component.enabledNotified_ = notified;
  if (notified) {
    List(component);
  } else {
    Unlist(component);
  }
}

void World::List(Component& component) {
  typeLists_.OnEnabled(component);
  for (int hook = 0; hook < Component::FRAME_HOOK_COUNT; ++hook) {
    // What its class learned since it was made counts too: a formation's blocks, made at the
    // scene's load, come into play without joining lists they would leave at once.
    const Component::ComponentClass* known = component.class_;
    if (known && !known->has[hook].load(std::memory_order_relaxed)) {
      component.hasHook_[hook] = false;
    }
    if (component.hasHook_[hook]) hookLists_[hook].Insert(component);
  }
}

void World::Unlist(Component& component) {
  typeLists_.OnDisabled(component);
  // One without a hook of its own was never listed for it, or left that list when the hook ran.
  for (int hook = 0; hook < Component::FRAME_HOOK_COUNT; ++hook) {
    if (component.hasHook_[hook]) hookLists_[hook].Erase(component);
  }
}

void World::OnComponentEnabledChanged(Component& component) {
  const GameObject& owner = component.gameObject();
  if (owner.dormant_ || !owner.activeInHierarchy_ || !component.awoken_) return;
  if (component.enabled_ && !component.enabledNotified_) {
    SetNotified(component, true);
    component.OnEnable();
    if (!component.started_) pendingStart_.emplace_back(&component);
  } else if (!component.enabled_ && component.enabledNotified_) {
    SetNotified(component, false);
    component.OnDisable();
  }
}

void World::Activate(std::span<GameObject* const> roots) {
  // Each object of the trees with whether it wakes now (active itself and under an active parent).
  std::vector<std::pair<GameObject*, bool>> tree;
  for (GameObject* root : roots) {
    const Transform* parent = root->transform().parent();
    const bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
    tree.emplace_back(root, root->activeSelf_ && parentActive);
  }
  for (size_t i = 0; i < tree.size(); ++i) {
    auto [object, wakes] = tree[i];
    object->dormant_ = false;
    for (Transform* child : object->transform().children()) {
      GameObject& childObject = child->gameObject();
      tree.emplace_back(&childObject, wakes && childObject.activeSelf_);
    }
  }
  // Before any Awake of what comes into play, so that whatever one of them looks up during its
  // set-up can already be found, wherever in the trees it stands.
  for (const auto& [object, wakes] : tree) {
    if (!wakes) continue;
    for (const auto& component : object->components_) {
      if (!component->awoken_) component->BeforeAwake();
    }
  }
  for (GameObject* root : roots) {
    const Transform* parent = root->transform().parent();
    const bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
    if (root->activeSelf_ && parentActive) root->PropagateActivation(true);
  }
}

void World::RunPendingStarts() {
  // Start may add components, and so more pending starts: walk by index.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* component = pendingStart_[i].Get();
    if (!component || component->started_ || !component->enabledNotified_) continue;
    component->started_ = true;
    component->Start();
  }
  pendingStart_.clear();
}

// [SECTION] Frame loop

void World::Step(float realDeltaSeconds, const std::function<void()>& draw) {
  // The stepping world is current for the frame, whichever was current before.
  World* const outer = detail::currentWorld;
  MakeCurrent(this);
  const float realDelta = std::max(0.0f, realDeltaSeconds);
  ++clock_.frameCount;
  clock_.unscaledDeltaTime = realDelta;
  clock_.unscaledTime += realDelta;
  clock_.deltaTime = std::min(realDelta, clock_.maximumDeltaTime) * clock_.timeScale;
  clock_.time += clock_.deltaTime;

  scenes_->Advance();
  RunPendingStarts();

  // Fixed steps on an integer count, so that step times never drift from multiples of the step.
  while (static_cast<double>(fixedStepCount_ + 1) * clock_.fixedDeltaTime <= clock_.time + 1e-9) {
    ++fixedStepCount_;
    clock_.fixedTime = static_cast<double>(fixedStepCount_) * clock_.fixedDeltaTime;
    FixedStep();
    RunPendingStarts();
  }

  RunHook<Component::UPDATE>();
  scheduler_.RunDue(clock_.frameCount, clock_.time, clock_.unscaledTime);
  RunHook<Component::LATE_UPDATE>();
  if (draw) draw();
  scheduler_.RunEndOfFrame(clock_.frameCount);
  ProcessDestroyQueue();
  Compact();
  MakeCurrent(outer);
}

template <Component::FrameHook Hook>
void World::RunHook() {
  HookList& list = hookLists_[Hook];
  list.Run(componentsMade_, [&](Component& component) {
    if (!component.started_) return;
    if constexpr (Hook == Component::FIXED_UPDATE) {
      component.FixedUpdate();
    } else if constexpr (Hook == Component::UPDATE) {
      component.Update();
    } else {
      component.LateUpdate();
    }
    // The base hook ran: the component has none of its own and leaves the list for good. One
    // disabled or torn down during its hook has left it already (components are freed only at
    // the end of the frame, so the flag may still be read).
    if (!component.hasHook_[Hook] && list.IsCurrent(&component)) list.Erase(component);
  });
}

void World::FixedStep() {
  clock_.inFixedStep = true;
  RunHook<Component::FIXED_UPDATE>();
  for (size_t i = 0; i < fixedStepSystems_.size(); ++i) {
    fixedStepSystems_[i]->FixedStep(clock_.fixedDeltaTime);
  }
  clock_.inFixedStep = false;
}

// [SECTION] Destruction

void World::ProcessDestroyQueue() {
  // OnDestroy hooks may destroy more, so loop until both queues stay empty.
  // The queues are swapped with kept buffers, which the teardowns below may queue more into, so
  // that both keep their room from frame to frame.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<Ref<Component>>& components = destroyingComponents_;
    components.clear();
    components.swap(destroyComponents_);
    for (const Ref<Component>& ref : components) {
      Component* component = ref.Get();
      if (!component) continue;
      TearDown(*component);
      GameObject& owner = component->gameObject();
      std::erase_if(owner.components_, [&](const auto& owned) { return owned.get() == component; });
      owner.ForgetLookups();
    }
    components.clear();
    std::vector<Ref<GameObject>>& objects = destroyingObjects_;
    objects.clear();
    objects.swap(destroyObjects_);
    for (const Ref<GameObject>& ref : objects) {
      if (GameObject* object = ref.Get()) DestroyNow(*object);
    }
    objects.clear();
  }
}

void World::TearDown(Component& component) {
  if (!component.IsAlive()) return;
  if (component.enabledNotified_) {
    SetNotified(component, false);
    component.OnDisable();
  }
  if (component.awoken_) component.OnDestroy();
  scheduler_.StopAllOf(component);
  scheduler_.CancelAllOf(component);
  typeLists_.OnDestroyed(component);
  component.MarkDead();
  --componentsAlive_;
}

void World::DestroyNow(GameObject& object) {
  if (!object.IsAlive()) return;
  object.destroyQueued_ = true;
  // Each child leaves its parent's list as it goes, so the list is copied first: onto one kept
  // stack, which the children's own children go on above it.
  const size_t first = destroyChildren_.size();
  const std::vector<Transform*>& children = object.transform().children();
  destroyChildren_.insert(destroyChildren_.end(), children.begin(), children.end());
  const size_t end = destroyChildren_.size();
  for (size_t i = first; i < end; ++i) DestroyNow(destroyChildren_[i]->gameObject());
  destroyChildren_.resize(first);
  for (size_t i = 0; i < object.components_.size(); ++i) TearDown(*object.components_[i]);
  object.MarkDead();
  if (Transform* parent = object.transform().parent()) std::erase(parent->children_, &object.transform());
  object.transform().parent_ = nullptr;
  if (object.slot_ < objects_.size() && objects_[object.slot_].get() == &object) {
    ++holes_;
    objects_[object.slot_].reset();  // the object is gone from here on
  }
}

void World::UnloadScene(int scene) {
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* object = objects_[i].get();
    if (object && object->scene_ == scene && !object->transform().parent()) DestroyNow(*object);
  }
}

void World::ObjectsMadeSince(uint64_t made, std::vector<GameObject*>& out) const {
  // Objects join the end of the list and keep their order, so the newest are at its end.
  size_t first = objects_.size();
  while (first > 0 && (!objects_[first - 1] || objects_[first - 1]->creationOrder_ > made)) --first;
  out.reserve(out.size() + (objects_.size() - first));  // one allocation, not one per doubling
  for (size_t i = first; i < objects_.size(); ++i) {
    if (objects_[i]) out.push_back(objects_[i].get());
  }
}

void World::Renew(std::span<GameObject* const> objects) {
  for (GameObject* object : objects) {
    if (!object || !object->IsAlive()) continue;
    // Out of the lists under the old order, back in under the new one.
    for (const auto& component : object->components_) {
      if (component->enabledNotified_) Unlist(*component);
    }
    object->creationOrder_ = ++objectsMade_;
    if (object->slot_ < objects_.size() && objects_[object->slot_].get() == object) {
      // Where the list has no room left for the move, its holes make it (the order stays).
      if (objects_.size() == objects_.capacity()) CloseObjectHoles();
      objects_.push_back(std::move(objects_[object->slot_]));
      object->slot_ = objects_.size() - 1;
      ++holes_;
    }
    for (const auto& component : object->components_) {
      component->creationOrder_ = ++componentsMade_;
      if (component->enabledNotified_) List(*component);
    }
  }
}

void World::Compact() {
  // Room for what busy frames renew and make, so that no frame fills the list: a full list
  // would close all its holes inside play, or grow there. A pass starts once the holes are
  // worth it or the room runs short, and the list grows only when its objects alone would fill
  // more than three quarters of it.
  const size_t size = objects_.size();
  const size_t room = objects_.capacity() - size;
  if (!closing_ && holes_ != 0 && (HolesWorthClosing(holes_, size) || room < size / 8)) {
    StartClosingHoles();
  }
  if (closing_) CloseHolesFor(OBJECTS_CLOSED_A_FRAME);
  const size_t live = objects_.size() - holes_ - (closing_ ? closeRead_ - closeWrite_ : 0);
  if (live * 4 > objects_.capacity() * 3) objects_.reserve(live * 2);
}

void World::CloseObjectHoles() {
  if (!closing_) StartClosingHoles();
  if (closing_) CloseHolesFor(objects_.size());
}

void World::StartClosingHoles() {
  const auto first = std::find(objects_.begin(), objects_.end(), nullptr);
  if (first == objects_.end()) return;
  closeRead_ = closeWrite_ = static_cast<size_t>(first - objects_.begin());
  closing_ = true;
}

void World::CloseHolesFor(size_t count) {
  const size_t end = std::min(objects_.size(), closeRead_ + count);
  for (; closeRead_ < end; ++closeRead_) {
    std::unique_ptr<GameObject>& object = objects_[closeRead_];
    if (!object) {
      --holes_;
      continue;
    }
    object->slot_ = closeWrite_;
    objects_[closeWrite_++] = std::move(object);
  }
  if (closeRead_ < objects_.size()) return;
  objects_.resize(closeWrite_);  // only the empty stretch is left beyond
  closing_ = false;
}

}  // namespace engine
