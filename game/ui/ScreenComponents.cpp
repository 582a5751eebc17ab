/*
 * Registers each component class with the given registry under a string equal to its class name.
 * The function holds no state and touches nothing but the registry passed in. A further screen
 * component needs both its header and a line of its own here, since nothing is picked up
 * automatically.
 */
#include "game/ui/ScreenComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/ui/UIContinueButton.h"
#include "game/ui/UILose.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMenu.h"
#include "game/ui/UIPause.h"
#include "game/ui/UIPopup.h"
#include "game/ui/UIScreens.h"
#include "game/ui/UISettings.h"
#include "game/ui/UIToggle.h"
#include "game/ui/UIWin.h"

namespace game {

void RegisterScreenComponents(engine::ComponentRegistry& registry) {
  registry.Register<UIScreens>("UIScreens");
  registry.Register<UIMain>("UIMain");
  registry.Register<UIMenu>("UIMenu");
  registry.Register<UIManager>("UIManager");
  registry.Register<UIPause>("UIPause");
  registry.Register<UIWin>("UIWin");
  registry.Register<UILose>("UILose");
  registry.Register<UIContinueButton>("UIContinueButton");
  registry.Register<UISettings>("UISettings");
  registry.Register<UIPopup>("UIPopup");
  registry.Register<UIToggle>("UIToggle");
}

}  // namespace game
