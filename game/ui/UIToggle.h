#pragma once
// An on/off switch on a button: a press flips it and tells the listeners. The state shows three
// ways at once, so it never rests on colour alone: the word ON or OFF, the knob's side and the
// track's colour.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace game {

class UIToggle : public engine::Component {
 public:
  // The pieces the screen kit builds: the track, the knob on it and the state word.
  void SetPieces(engine::UIImage* track, engine::UIImage* knob, engine::UIText* state);

  bool isOn() const { return _isOn; }
  // Shows the state; listeners hear of it only when `notify` (a press does notify).
  void SetIsOn(bool on, bool notify = false);
  engine::UIEvent<bool>& onValueChanged() { return _onValueChanged; }

 protected:
  void Awake() override;

 private:
  void Show();

  bool _isOn = true;
  engine::Ref<engine::UIImage> _track;
  engine::Ref<engine::UIImage> _knob;
  engine::Ref<engine::UIText> _state;
  engine::UIEvent<bool> _onValueChanged;
};

}  // namespace game
