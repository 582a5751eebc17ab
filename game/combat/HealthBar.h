#pragma once
// A unit's health bar: shown, filled from 0 to 1 and hidden by its owner. `_bar`, when given, is
// active while the bar shows; `_fill`, when given, is scaled along x to the fill, so any model
// made of a back and a front piece works as a bar.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/content/FieldsFwd.h"

namespace game {

class HealthBar : public engine::Component {
 public:
  struct Fields {
    engine::Ref<engine::GameObject> _bar;
    engine::Ref<engine::GameObject> _fill;
    template <class V>
    void VisitFields(V& visit) {
      visit("_bar", _bar);
      visit("_fill", _fill);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // Remembers the fill piece's full width; later calls (a unit's respawn) change nothing.
  void Initialization();
  // Shows at once, cancelling a hide still waiting.
  void ShowBar();
  // Hides after `delay` seconds of game time (at once for 0).
  void HideBar(float delay);
  // Kept within [0, 1].
  void SetProgress(float progress);

  float Progress() const { return _progress; }
  bool IsShown() const { return _isShown; }

 private:
  void SetShown(bool shown);

  Fields _fields;
  float _progress = 1.0f;
  bool _isShown = true;
  bool _isInitialized = false;
  float _fillWidth = 1.0f;
  engine::InvokeHandle _hide;
};

}  // namespace game
