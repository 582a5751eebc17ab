/*
 * Maps the game scene's load progress onto the bar's upper half: 0 gives a fill of 0.5, 0.5 gives
 * 0.75 and 1 gives 1.
 */
#include "game/ui/UILoading.h"

#include "engine/content/Fields.h"
#include "game/frame/LoadingScene.h"

namespace game {

void UILoading::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

void UILoading::Start() {
  _onProgress = LoadingScene::ProgressLoadingE.Subscribe([this](float progress) {
    if (engine::UIImage* bar = _fields._progressBar.Get()) bar->SetFillAmount(progress * 0.5f + 0.5f);
  });
}

}  // namespace game
