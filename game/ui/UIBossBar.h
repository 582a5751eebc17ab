#pragma once
// The boss bar of the HUD: while a boss or mini-boss is alive on the field, the band under the
// progress bar shows its name ("BOSS" or "MINI-BOSS"), a bar of its hit points and their number
// (NumberFormatter::ToKMB). It comes with the boss's spawn and goes when it dies, leaves the
// field or the run ends; the HUD band grows to hold it meanwhile.

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/bosses/BossBase.h"
#include "game/ui/HudBand.h"

namespace game {

class UIBossBar : public engine::Component {
 public:
  static constexpr const char* BOSS_NAME = "BOSS";
  static constexpr const char* MINI_BOSS_NAME = "MINI-BOSS";

  struct Fields {
    engine::Ref<engine::GameObject> bar;  // shown during a fight
    engine::Ref<engine::UIText> nameText;
    engine::Ref<engine::UIImage> fillImage;
    engine::Ref<engine::UIText> hpText;
    engine::Ref<HudBand> band;  // may be absent
    template <class V>
    void VisitFields(V& visit) {
      visit("bar", bar);
      visit("nameText", nameText);
      visit("fillImage", fillImage);
      visit("hpText", hpText);
      visit("band", band);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;
  Fields& fields() { return _fields; }

  // The boss the bar follows; nullptr when none is shown.
  const BossBase* Shown() const { return _boss.Get(); }

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Follow(BossBase& boss);
  void Hide();

  Fields _fields;
  engine::Ref<BossBase> _boss;
  std::string _hp;  // the shown number, in a room of its own
  engine::Subscription _onSpawn;
  engine::Subscription _onCrash;
  engine::Subscription _onNewGame;
};

}  // namespace game
