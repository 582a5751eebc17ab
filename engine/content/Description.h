#pragma once
// Object descriptions as content writes them, for scenes and prefabs:
//
//   { "name": "Player", "tag": "Player", "layer": "Player", "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ { "type": "PlayerControl", "fields": { "_speed": 30 } } ],
//     "children": [ ... ] }
//
// "prefab": "Name" makes the object a copy of content/prefabs/Name.json; the keys given beside it
// (name, tag, layer, active, transform) override the prefab's, and its components and children
// are added to the prefab's.

#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldDecodeCache.h"
#include "engine/content/Prefab.h"

namespace engine {

struct ComponentDescription {
  std::string type;
  nlohmann::json fields = nlohmann::json::object();
  // The type's factory in the registry that parsed it.
  const ComponentRegistry* registry = nullptr;
  const ComponentRegistry::Factory* factory = nullptr;
  // The fields as first decoded, for the copies after: filled while building, not parsing.
  mutable FieldDecodeCache decoded;
};

struct ObjectDescription {
  std::string name;
  std::optional<std::string> tag;
  std::optional<std::string> layer;
  std::optional<bool> active;
  std::optional<glm::vec3> position;
  std::optional<glm::vec3> rotation;  // Euler degrees
  std::optional<glm::vec3> scale;
  Prefab prefab;
  std::vector<ComponentDescription> components;
  std::vector<ObjectDescription> children;
};

struct SceneDescription {
  std::string name;
  std::vector<ObjectDescription> objects;
  std::string base;          // the scene it stands on, if any
  size_t baseObjects = 0;    // the first objects, the base's (its own come after them)
};

class Content;

// Children below children below an object of a scene or prefab, at most.
constexpr int MAX_OBJECT_DEPTH = 64;
// The largest size of a coordinate, an angle (degrees) or a scale of a transform in content.
constexpr double MAX_TRANSFORM_VALUE = 1e6;

// Parse content JSON; a wrong key or value throws ContentError naming the file and the object.
// The JSON is taken by value: the components' fields are moved out of it, not copied.
ObjectDescription ParseObjectDescription(nlohmann::json json, const std::string& file,
                                         Content& content, const std::string& parentPath = "",
                                         int depth = 1);
SceneDescription ParseSceneDescription(nlohmann::json json, const std::string& file,
                                       Content& content);

}  // namespace engine
