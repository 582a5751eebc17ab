#pragma once
// The caption of the HUD with the level and the stage within it: "LEVEL n - m", where m counts
// the mini-bosses met in this level, from 1.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/UIText.h"

namespace game {

class LevelTitle : public engine::Component {
 public:
  // Also called by the HUD at every new level.
  void UpdateLevelTitle();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::UIText> _text;
  engine::Subscription _onLevelUpdated;
  engine::Subscription _onWin;
  engine::Subscription _onMenu;
  engine::Subscription _onBossCrash;
};

}  // namespace game
