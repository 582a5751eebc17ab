/*
 * Hands the component types of the interface layer to the engine's registry in one call.
 */
#include "game/ui/UIComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "game/ui/BufferSceneLoading.h"
#include "game/ui/CameraLockPosition.h"
#include "game/ui/CameraMoveTarget.h"
#include "game/ui/CameraShake.h"
#include "game/ui/CoinsUI.h"
#include "game/ui/DragHint.h"
#include "game/ui/FPSCounter.h"
#include "game/ui/HudBand.h"
#include "game/ui/LevelTitle.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/RunRecord.h"
#include "game/ui/UIBackKey.h"
#include "game/ui/UIBoss.h"
#include "game/ui/UIBossBar.h"
#include "game/ui/UIContinueButton.h"
#include "game/ui/UIFPSCounter.h"
#include "game/ui/UILoading.h"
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

void RegisterUIComponents(engine::ComponentRegistry& registry) {
  // The types are template arguments, so a new component needs both its header included above and
  // its name in this list. The include alone registers nothing here, and a type left out of the
  // list still compiles, so a forgotten entry gives no error at this point.
  registry.Register<UIScreens, UIMain, UIMenu, UIManager, UIPause, UIWin, UILose, UIContinueButton,
                    UISettings, UIPopup, UIBackKey, RunRecord, DragHint, UIToggle, CoinsUI, LevelTitle, UIBoss,
                    UIBossBar, HudBand, ProgressBar, CameraLockPosition, CameraMoveTarget, CameraShake,
                    FPSCounter, UIFPSCounter, BufferSceneLoading, UILoading>();
}

}  // namespace game
