#pragma once
// The lose panel. It says what ended the run (the source of the last hit) and how far the run
// came (the stage and the formations passed since the level began). Each time it comes up it
// offers a continue through a rewarded video, once per level and only when the tank holds three
// perk levels or more. While a video is there or on its way, the replay button is held back for
// `_timeWait` seconds as a labelled countdown fills, and it is the secondary choice; with no video
// to be had the continue button shows that at once and the replay button is there at once as the
// primary choice. Replay goes back to the menu, through an interstitial when one may be shown (an
// ad that cannot be shown never keeps the player here), and a second press does nothing.

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/combat/DamageSource.h"

namespace game {

class Player;
class RunRecord;

class UILose : public engine::Component {
 public:
  // Perk levels the tank must hold for a continue to be offered.
  static constexpr int MIN_ABILITY_LEVELS = 3;

  struct Fields {
    engine::Ref<Player> _player;
    engine::Ref<engine::GameObject> _buttonReplay;
    engine::Ref<engine::GameObject> _buttonContinue;
    engine::Ref<engine::UIImage> _continueHideElement;
    engine::Ref<engine::UIText> _countdownText;
    engine::Ref<engine::UIText> _reasonText;
    engine::Ref<engine::UIText> _progressText;
    engine::Ref<RunRecord> _runRecord;
    float _timeWait = 5.0f;
    template <class V>
    void VisitFields(V& visit) {
      visit("_player", _player);
      visit("_buttonReplay", _buttonReplay);
      visit("_buttonContinue", _buttonContinue);
      visit("_continueHideElement", _continueHideElement);
      visit("_countdownText", _countdownText);
      visit("_reasonText", _reasonText);
      visit("_progressText", _progressText);
      visit("_runRecord", _runRecord);
      visit("_timeWait", _timeWait);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;
  Fields& fields() { return _fields; }

  void OnRestart();
  void ContinueGame();
  // The back key: what the replay button does, once it shows.
  void OnBack();
  // The continue button found a video there or on its way, or none to be had.
  void SetVideoAvailable(bool available);
  float CountContinue() const { return _countContinue; }
  void SetCountContinue(float count) { _countContinue = count; }
  bool isWaitRestart() const { return _isWaitRestart; }

  // What the panel says ended a run.
  static std::string_view ReasonOf(DamageSource cause);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  static void ToMenu();
  void ShowReplay(bool primary);
  void HideCountdown();

  Fields _fields;
  double _timeShow = 0.0;
  bool _isWaitRestart = false;
  bool _counting = false;  // the countdown holds the replay button back
  int _secondsShown = -1;  // on the countdown's label
  float _countContinue = 0.0f;
  engine::Subscription _onMenu;
};

}  // namespace game
