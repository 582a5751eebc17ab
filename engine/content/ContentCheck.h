#pragma once
// The check of the whole content folder that the program runs before its first frame (and alone
// with --check-content): settings.json, every scene of scenes/ and every prefab of prefabs/ are
// parsed and built, dormant, in a scratch world with the registered components, so that a wrong
// field anywhere is found at start-up and not when the object first spawns. A scene on a base
// builds only its own objects, on top of the base's, which are built once for both.

#include <string>
#include <vector>

#include "engine/content/Content.h"

namespace engine {

struct ContentCheckResult {
  int filesChecked = 0;
  // Each fault once, naming the file and, where it lies in one, the object, component and field.
  std::vector<std::string> errors;
};

// `content` must have its component types registered. Sets the layer names from the settings.
ContentCheckResult CheckContent(Content& content);

class World;
// What the check does with each file: its objects built, dormant, in `world` (a scratch world
// of the content) and dropped again. Throws ContentError naming `file`.
void BuildAndDrop(World& world, const ObjectDescription& prefab, const std::string& file);
void BuildAndDrop(World& world, const SceneDescription& scene, const std::string& file);

}  // namespace engine
