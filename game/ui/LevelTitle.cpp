/*
 * Rewrites the caption from the stored level and the level manager's stage after each event it
 * listens to. Awake subscribes and writes once, Start writes again, and OnDestroy drops the
 * subscriptions because their callbacks hold this object's pointer.
 */
#include "game/ui/LevelTitle.h"

#include <string>

#include "engine/GameObject.h"
#include "game/bosses/BossBase.h"
#include "game/bosses/LevelManager.h"
#include "game/frame/GameStatus.h"
#include "game/frame/ProjectContext.h"

namespace game {

void LevelTitle::Awake() {
  _text = engine::Ref<engine::UIText>(GetComponent<engine::UIText>());
  _onLevelUpdated = LevelManager::OnLevelUpdated.Subscribe([this] { UpdateLevelTitle(); });
  _onWin = GameStatus::WinE.Subscribe([this] { UpdateLevelTitle(); });
  _onMenu = GameStatus::MenuE.Subscribe([this] { UpdateLevelTitle(); });
  _onBossCrash = BossBase::OnCrashEvent.Subscribe([this](BossBase&) { UpdateLevelTitle(); });
  UpdateLevelTitle();
}

void LevelTitle::Start() {
  UpdateLevelTitle();
}

void LevelTitle::OnDestroy() {
  _onLevelUpdated.Reset();
  _onWin.Reset();
  _onMenu.Reset();
  _onBossCrash.Reset();
}

void LevelTitle::UpdateLevelTitle() {
  engine::UIText* text = _text.Get();
  if (!text) return;
  const LevelManager* manager = LevelManager::Instance();
  // The manager's sub-level counts from 0 and is shown one higher: level 3 with sub-level 0 reads
  // LEVEL 3 - 1.
  text->SetText("LEVEL " + std::to_string(ProjectContext::Storage().CurrentLevel()) + " - " +
                std::to_string(manager->currentSubLevel() + 1));
}

}  // namespace game
