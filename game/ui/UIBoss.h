#pragma once
// The boss warning of the HUD: a text and an icon that blink twice when a boss or mini-boss is
// announced, then hide. A new announcement restarts the blink from full alpha. The blink runs
// on through a pause.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace game {

class UIBoss : public engine::Component {
 public:
  static constexpr int BLINKS = 2;
  // The fades stop this close to their goal and snap to it.
  static constexpr float SNAP = 0.1f;

  struct Fields {
    engine::Ref<engine::GameObject> warning;  // shown while blinking
    engine::Ref<engine::UIText> bossText;
    engine::Ref<engine::UIImage> bossIcon;
    float minAlpha = 0.0f;
    float maxAlpha = 1.0f;
    float smoothTime = 0.12f;
    // Until the HUD calls ShowBossWarning itself, the warning answers the generator directly.
    bool showOnBossPrepare = false;
    template <class V>
    void VisitFields(V& visit) {
      visit("warning", warning);
      visit("bossText", bossText);
      visit("bossIcon", bossIcon);
      visit("minAlpha", minAlpha);
      visit("maxAlpha", maxAlpha);
      visit("smoothTime", smoothTime);
      visit("showOnBossPrepare", showOnBossPrepare);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  void ShowBossWarning();
  float alpha() const { return _alpha; }
  bool IsBlinking() const { return _blinking; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine Blink();
  void SetAlpha(float alpha);

  Fields _fields;
  float _alpha = 1.0f;
  float _velocity = 0.0f;
  bool _blinking = false;
  engine::RoutineHandle _blink;
  engine::Subscription _onBossPrepare;
};

}  // namespace game
