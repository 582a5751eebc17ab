/*
 * Builds the content from a folder, registers the component types, runs the shared check and turns
 * its fault list into printed lines and an exit code.
 */
#include "app/ContentCheckRunner.h"

#include <cstdio>

#include "app/GameContentCheck.h"
#include "engine/content/EngineComponents.h"
#include "game/GameComponents.h"

namespace app {

int RunContentCheck(const std::string& folder) {
  engine::Content content(folder.empty() ? engine::Content::DefaultRoot() : folder);
  // Both sets go in before the check, which builds scenes and prefabs from these registered
  // components.
  engine::RegisterEngineComponents(content.components());
  game::RegisterGameComponents(content.components());
  const engine::ContentCheckResult result = CheckGameContent(content);
  for (const std::string& error : result.errors) std::fprintf(stderr, "%s\n", error.c_str());
  std::printf("content %s: %d files checked, %zu fault%s\n", content.root().c_str(),
              result.filesChecked, result.errors.size(), result.errors.size() == 1 ? "" : "s");
  return result.errors.empty() ? 0 : 1;
}

}  // namespace app
