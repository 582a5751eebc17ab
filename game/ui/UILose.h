#pragma once
// The lose panel. Each time it comes up it offers a continue through a rewarded video, once per
// level and only when the tank holds three perk levels or more; while the offer stands the
// replay button is held back for `_timeWait` seconds as a countdown fills. Replay goes back to
// the menu, through an interstitial when one may be shown (an ad that cannot be shown never
// keeps the player here), and a second press does nothing.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/ui/UIImage.h"

namespace game {

class Player;

class UILose : public engine::Component {
 public:
  // Perk levels the tank must hold for a continue to be offered.
  static constexpr int MIN_ABILITY_LEVELS = 3;

  struct Fields {
    engine::Ref<Player> _player;
    engine::Ref<engine::GameObject> _buttonReplay;
    engine::Ref<engine::GameObject> _buttonContinue;
    engine::Ref<engine::UIImage> _continueHideElement;
    float _timeWait = 5.0f;
    template <class V>
    void VisitFields(V& visit) {
      visit("_player", _player);
      visit("_buttonReplay", _buttonReplay);
      visit("_buttonContinue", _buttonContinue);
      visit("_continueHideElement", _continueHideElement);
      visit("_timeWait", _timeWait);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;
  Fields& fields() { return _fields; }

  void OnRestart();
  void ContinueGame();
  float CountContinue() const { return _countContinue; }
  void SetCountContinue(float count) { _countContinue = count; }
  bool isWaitRestart() const { return _isWaitRestart; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  static void ToMenu();

  Fields _fields;
  double _timeShow = 0.0;
  bool _isWaitRestart = false;
  float _countContinue = 0.0f;
  engine::Subscription _onMenu;
};

}  // namespace game
