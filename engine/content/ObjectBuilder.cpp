/*
 * Turns object descriptions into live objects in two passes: BuildTree creates objects and
 * components and loads their fields from the top down, then ResolveReferences points the deferred
 * references at their targets. The passes share pending_, the references still open, and
 * objectPlaces_, the places their messages name. built_ records the roots, so that a failed build
 * can be taken down. A prefab inside a tree is built and resolved by a builder of its own.
 */
#include "engine/content/ObjectBuilder.h"

#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/content/Content.h"

namespace engine {

GameObject* ObjectBuilder::Build(const ObjectDescription& description, Transform* parent) {
  const int scene = parent ? parent->gameObject().scene() : world_.activeScene();
  try {
    return BuildCopy(description, parent, scene);
  } catch (const ContentError& error) {
    Debug::LogError(error.what());
    DestroyBuilt();
    return nullptr;
  }
}

GameObject* ObjectBuilder::BuildCopy(const ObjectDescription& description, Transform* parent,
                                     int scene) {
  GameObject* root = BuildTree(description, parent, scene);
  ResolveReferences([root](const std::string& path) -> GameObject* {
    if (path.empty()) return root;
    Transform* found = root->transform().Find(path);
    return found ? &found->gameObject() : nullptr;
  });
  return root;
}

GameObject* ObjectBuilder::BuildTree(const ObjectDescription& description, Transform* parent,
                                     int scene, const ObjectPlace* parentPlace) {
  GameObject* object;
  if (description.prefab) {
    // A prefab copy resolves its own references from its own root, and belongs to the scene
    // being built (not the active one, which a scene load is about to replace).
    ObjectBuilder inner(world_, description.prefab.source());
    try {
      object = inner.BuildCopy(*description.prefab.description(), parent, scene);
    } catch (const ContentError&) {
      // The unfinished copy is known only to the inner builder, which must remove it before the
      // error reaches the outer one.
      inner.DestroyBuilt();
      throw;
    }
    object->SetName(description.name);
  } else {
    object = world_.NewObject(description.name, scene);
    if (parent) object->transform().SetParent(parent, false);
  }
  if (!parentPlace) built_.push_back(object);
  // Kept by the builder: the contexts of its pending references name it.
  const ObjectPlace& place = objectPlaces_.emplace_back(ObjectPlace{parentPlace, description.name});

  if (description.tag) object->SetTag(*description.tag);
  if (description.layer) object->SetLayer(LayerMask::NameToLayer(*description.layer));
  if (description.active) object->SetActive(*description.active);
  Transform& transform = object->transform();
  if (description.position) transform.SetLocalPosition(*description.position);
  if (description.rotation) transform.SetLocalRotation(EulerDegrees(*description.rotation));
  if (description.scale) transform.SetLocalScale(*description.scale);

  Content* content = world_.content();
  object->ReserveComponents(description.components.size());
  for (const ComponentDescription& componentDescription : description.components) {
    Component* component = nullptr;
    // The stored factory spares a lookup by name, but belongs to the registry that parsed the
    // description; under another registry the type is looked up by name.
    if (content && componentDescription.registry == &content->components()) {
      component = (*componentDescription.factory)(*object);
    } else if (content) {
      component = content->components().Create(componentDescription.type, *object);
    }
    if (!component) {
      throw ContentError(file_ + ": object \"" + place.Path() + "\": unknown component type \"" +
                         componentDescription.type + "\"");
    }
    const FieldContext context(file_, place, componentDescription.type, content, &pending_);
    FieldReader reader(componentDescription.fields, context, &componentDescription.decoded);
    component->LoadFields(reader);
    reader.CheckAllUsed();
  }
  // A prefab copy may already have children, and those described here are added to them: 2 from
  // the prefab and 3 more reserve 5.
  transform.ReserveChildren(transform.childCount() + description.children.size());
  for (const ObjectDescription& child : description.children) {
    BuildTree(child, &object->transform(), scene, &place);
  }
  return object;
}

void ObjectBuilder::ResolveReferences(
    const std::function<GameObject*(const std::string& path)>& find) {
  // The references leave the builder before anything can throw, so a failed one is not tried again
  // by a later call.
  std::vector<PendingReference> pending;
  pending.swap(pending_);
  // The places stay until the last reference is resolved (or has failed), then go with it.
  std::deque<ObjectPlace> places;
  // Swapping a deque leaves its elements where they are, so the parent pointers held by the
  // contexts stay valid.
  places.swap(objectPlaces_);
  for (PendingReference& reference : pending) {
    GameObject* target = find(reference.path);
    if (!target) {
      reference.context.Fail(reference.field, "refers to \"" + reference.path + "\", which does not exist");
    }
    reference.Assign(target);
  }
}

GameObject* ObjectBuilder::FindInRoots(const std::vector<GameObject*>& roots,
                                       const std::string& path) {
  // For "Player/Muzzle" the slash is at 6: the root is "Player" and "Muzzle" is sought below it.
  // Without a slash, the whole path is the root's name.
  const size_t slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  for (GameObject* root : roots) {
    if (root->name() != rootName) continue;
    if (slash == std::string::npos) return root;
    // Roots may share a name: when this one lacks the rest of the path, the search goes on to the
    // next.
    if (Transform* found = root->transform().Find(path.substr(slash + 1))) {
      return &found->gameObject();
    }
  }
  return nullptr;
}

void ObjectBuilder::DestroyBuilt() {
  for (GameObject* root : built_) world_.DestroyNow(*root);
  built_.clear();
  // Open references point into the fields of the components just destroyed, so they must go too.
  pending_.clear();
  objectPlaces_.clear();
}

}  // namespace engine
