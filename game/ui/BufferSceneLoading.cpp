#include "game/ui/BufferSceneLoading.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/content/Fields.h"
#include "game/ads/PrivacyPolicy.h"
#include "game/frame/LoadingScene.h"

namespace game {

void BufferSceneLoading::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

void BufferSceneLoading::Start() {
  _onShow = PrivacyPolicy::OnShowEvent.Subscribe([this] { OnPolicyShown(); });
  _onHide = PrivacyPolicy::OnHideEvent.Subscribe([this] { OnPolicyHidden(); });
  // The panel may have opened before this scene's first frame: the wait would never see it.
  if (PrivacyPolicy::IsShow()) {
    OnPolicyShown();
    return;
  }
  _loading = StartRoutine(Waiting());
}

engine::Routine BufferSceneLoading::Waiting() {
  float elapsed = 0.0f;
  while (elapsed < _fields._delay) {
    elapsed += engine::Time::deltaTime();
    // The last step may pass the delay: the wait's half of the bar ends at the middle.
    SetBar(std::min(elapsed, _fields._delay) * 0.5f / _fields._delay);
    co_await engine::NextFrame{};
  }
  LoadingScene::LoadScene(_fields._idMainScene);
}

void BufferSceneLoading::OnPolicyShown() {
  StopRoutine(_loading);
  SetBar(0.5f);
  LoadingScene::AllowActivation(false);
}

void BufferSceneLoading::OnPolicyHidden() {
  LoadingScene::AllowActivation(true);
  LoadingScene::LoadScene(_fields._idMainScene);
}

void BufferSceneLoading::SetBar(float value) {
  if (engine::UIImage* bar = _fields._progressBar.Get()) bar->SetFillAmount(value);
}

}  // namespace game
