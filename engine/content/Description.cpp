/*
 * Turns parsed JSON into object and scene descriptions, checking every key and value on the way
 * and throwing ContentError at the first fault. Objects are read recursively, each call extending
 * the path of names that the messages carry. Prefabs and base scenes are loaded through Content as
 * soon as they are met, which can re-enter these functions for another file. Layer names and
 * component types are looked up during the parse, so both must be set up before content is loaded.
 */
#include "engine/content/Description.h"

#include <cmath>
#include <set>

#include "engine/LayerMask.h"
#include "engine/content/Content.h"
#include "engine/content/ContentError.h"

namespace engine {
namespace {

// `object` is a path such as "Wall/Brick", or the parent's path while the object's own name is
// still unknown. It never returns, so the code after a failed check may rely on what was checked.
[[noreturn]] void Fail(const std::string& file, const std::string& object, const std::string& problem) {
  throw ContentError(file + ": object \"" + object + "\": " + problem);
}

// The size is tested before the elements are touched. Whole numbers pass as well, since is_number
// covers them and they convert to double.
glm::vec3 ReadVector(const nlohmann::json& json, const std::string& key, const std::string& file,
                     const std::string& object) {
  if (!json.is_array() || json.size() != 3 || !json[0].is_number() || !json[1].is_number() ||
      !json[2].is_number()) {
    Fail(file, object, "\"" + key + "\" must be an array of 3 numbers");
  }
  glm::vec3 vector;
  for (int i = 0; i < 3; ++i) {
    // Held as a double so that the limit is tested before narrowing to float. The limit alone
    // would let NaN through, as every comparison with NaN is false.
    const double number = json[static_cast<size_t>(i)].get<double>();
    // Transforms feed the physics, which asserts on values its sums cannot hold.
    if (!std::isfinite(number) || std::abs(number) > MAX_TRANSFORM_VALUE) {
      Fail(file, object, "\"" + key + "\" must hold finite numbers within ±" +
                             std::to_string(static_cast<int>(MAX_TRANSFORM_VALUE)));
    }
    vector[i] = static_cast<float>(number);
  }
  return vector;
}

std::string ReadText(const nlohmann::json& json, const std::string& key, const std::string& file,
                     const std::string& object) {
  if (!json.is_string()) Fail(file, object, "\"" + key + "\" must be a text");
  return json.get<std::string>();
}

}  // namespace

// Takes the JSON by value because it moves parts out of it. Keys that are left out keep the
// description's defaults.
ObjectDescription ParseObjectDescription(nlohmann::json json, const std::string& file,
                                         Content& content, const std::string& parentPath,
                                         int depth) {
  if (!json.is_object()) Fail(file, parentPath, "an object must be a JSON object");
  ObjectDescription description;
  // Name and prefab are read ahead of the loop because every later message needs the path. The
  // loop meets keys in alphabetical order, so "active" or "children" would come before "name".
  if (const auto name = json.find("name"); name != json.end()) {
    description.name = ReadText(*name, "name", file, parentPath);
  }
  if (const auto prefab = json.find("prefab"); prefab != json.end()) {
    const std::string prefabName = ReadText(*prefab, "prefab", file, parentPath);
    // Parses the prefab's file now if it is not cached, so a missing, broken or self-containing
    // prefab fails here.
    description.prefab = content.LoadPrefab(prefabName);
    // The object's own name wins; {"prefab": "Brick"} alone, or with an empty name, takes the name
    // of the prefab's root.
    if (description.name.empty()) description.name = description.prefab.description()->name;
  }
  // Built before the name is checked, so that a nameless child of "Wall" is reported as "Wall/".
  const std::string path = parentPath.empty() ? description.name : parentPath + "/" + description.name;
  if (description.name.empty()) Fail(file, path, "has no \"name\"");
  // Objects are built, woken and moved by recursion over their children: the depth is bounded
  // here, where the path can still be named.
  if (depth > MAX_OBJECT_DEPTH) {
    Fail(file, path, "objects nest more than " + std::to_string(MAX_OBJECT_DEPTH) + " deep");
  }

  // A misspelt key is an error rather than a value silently ignored. "name" and "prefab" are
  // listed although the loop has no branch for them, as they were read above.
  static const std::set<std::string> KEYS{"name",     "prefab", "tag",   "layer",      "active",
                                          "position", "rotation", "scale", "components", "children"};
  for (auto&& [key, value] : json.items()) {
    if (!KEYS.contains(key)) Fail(file, path, "unknown key \"" + key + "\"");
    if (key == "tag") {
      description.tag = ReadText(value, key, file, path);
    } else if (key == "layer") {
      // The layer is kept by name; the lookup only proves that the name is known at this moment.
      description.layer = ReadText(value, key, file, path);
      if (LayerMask::NameToLayer(*description.layer) < 0) {
        Fail(file, path, "unknown layer \"" + *description.layer + "\"");
      }
    } else if (key == "active") {
      if (!value.is_boolean()) Fail(file, path, "\"active\" must be true or false");
      description.active = value.get<bool>();
    } else if (key == "position") {
      description.position = ReadVector(value, key, file, path);
    } else if (key == "rotation") {
      description.rotation = ReadVector(value, key, file, path);
    } else if (key == "scale") {
      description.scale = ReadVector(value, key, file, path);
    } else if (key == "components") {
      if (!value.is_array()) Fail(file, path, "\"components\" must be an array");
      description.components.reserve(value.size());
      for (auto& component : value) {
        // The order matters: on a JSON object that may be changed, indexing with a missing key
        // would insert a null entry, so contains is asked first.
        if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) {
          Fail(file, path, "each component needs a \"type\" text");
        }
        for (const auto& [componentKey, unused] : component.items()) {
          (void)unused;
          if (componentKey != "type" && componentKey != "fields") {
            Fail(file, path, "unknown key \"" + componentKey + "\" in a component");
          }
        }
        ComponentDescription entry;
        entry.type = component["type"].get<std::string>();
        // Points into `content`, so the description must not be used after that Content is gone.
        entry.registry = &content.components();
        // Types have to be registered before the parse: an unknown one fails here, not when the
        // object is built.
        entry.factory = entry.registry->Find(entry.type);
        if (!entry.factory) Fail(file, path, "unknown component type \"" + entry.type + "\"");
        if (const auto fields = component.find("fields"); fields != component.end()) {
          if (!fields->is_object()) Fail(file, path, entry.type + ": \"fields\" must be an object");
          entry.fields = std::move(*fields);  // the parsed file is the parser's to take apart
        }
        description.components.push_back(std::move(entry));
      }
    } else if (key == "children") {
      if (!value.is_array()) Fail(file, path, "\"children\" must be an array");
      description.children.reserve(value.size());
      // Each child is moved out, leaving a null in the array, which is not read again. This
      // object's path becomes the child's parent path.
      for (auto& child : value) {
        description.children.push_back(
            ParseObjectDescription(std::move(child), file, content, path, depth + 1));
      }
    }
  }
  return description;
}

// Faults of the scene itself name only the file, as no object is involved yet. The keys are
// checked before the base is loaded, so a misspelt key is reported first.
SceneDescription ParseSceneDescription(nlohmann::json json, const std::string& file,
                                       Content& content) {
  if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array()) {
    throw ContentError(file + ": a scene needs an \"objects\" array");
  }
  for (const auto& [key, unused] : json.items()) {
    (void)unused;
    if (key != "objects" && key != "base") throw ContentError(file + ": unknown key \"" + key + "\"");
  }
  SceneDescription scene;
  // A scene on a base holds the base's objects first, then its own: a variant of a scene without
  // a copy of it.
  if (const auto base = json.find("base"); base != json.end()) {
    if (!base->is_string()) throw ContentError(file + ": \"base\" must be the name of a scene");
    scene.base = base->get<std::string>();
    // A copy, because the loaded base is shared and const. If the base has a base of its own, its
    // list already holds those objects too.
    scene.objects = content.LoadScene(scene.base)->objects;
    // Also the index of the scene's first own object: with 3 from the base and 2 of its own, the
    // list holds 5 and the own ones start at 3. The content check builds from there.
    scene.baseObjects = scene.objects.size();
  }
  scene.objects.reserve(scene.objects.size() + json["objects"].size());
  for (auto& object : json["objects"]) {
    // No parent path is passed, so a top-level object's path starts with its own name.
    scene.objects.push_back(ParseObjectDescription(std::move(object), file, content));
  }
  return scene;
}

}  // namespace engine
