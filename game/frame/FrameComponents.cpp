/*
 * Hands the component types of this layer to the registry in one call; a new component needs an
 * entry in that list.
 */
#include "game/frame/FrameComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/frame/ColorsAdminPanel.h"
#include "game/frame/ColorsData.h"
#include "game/frame/InternetChecker.h"
#include "game/frame/LoadingScene.h"
#include "game/frame/ProjectContext.h"

namespace game {

void RegisterFrameComponents(engine::ComponentRegistry& registry) {
  registry.Register<ProjectContext, ColorsData, ColorsAdminPanel, InternetChecker, LoadingScene>();
}

}  // namespace game
