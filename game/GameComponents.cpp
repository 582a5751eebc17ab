#include "game/GameComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/frame/ProjectContext.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  registry.Register<ProjectContext>("ProjectContext");
}

}  // namespace game
