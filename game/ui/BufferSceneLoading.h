#pragma once
// The start-up scene's wait: for `_delay` seconds the loading bar's first half fills, then the
// game scene is loaded (LoadingScene), whose progress fills the second half (UILoading).
// While the consent panel is on screen nothing replaces the start-up scene: the wait is
// abandoned with the bar at its middle, a load already running keeps building but does not
// take over, and closing the panel asks for the load (dropped if one runs already).

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/content/FieldsFwd.h"
#include "engine/ui/UIImage.h"

namespace game {

class BufferSceneLoading : public engine::Component {
 public:
  struct Fields {
    float _delay = 2.0f;   // seconds
    int _idMainScene = 1;  // build index of the game scene
    engine::Ref<engine::UIImage> _progressBar;
    template <class V>
    void VisitFields(V& visit) {
      visit("_delay", _delay);
      visit("_idMainScene", _idMainScene);
      visit("_progressBar", _progressBar);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;
  // For code that builds the scene itself (tests).
  void SetFields(Fields fields) { _fields = std::move(fields); }
  const Fields& fields() const { return _fields; }

 protected:
  void Start() override;

 private:
  engine::Routine Waiting();
  void OnPolicyShown();
  void OnPolicyHidden();
  void SetBar(float value);

  Fields _fields;
  engine::RoutineHandle _loading;
  engine::Subscription _onShow;
  engine::Subscription _onHide;
};

}  // namespace game
