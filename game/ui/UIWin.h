#pragma once
// The win panel: shown when the level is won (play stays paused), its button goes on to the
// next level through the menu. It shows from the frame after the win on.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/content/FieldsFwd.h"

namespace game {

class UIWin : public engine::Component {
 public:
  struct Fields {
    engine::Ref<engine::GameObject> winPanel;
    template <class V>
    void VisitFields(V& visit) {
      visit("winPanel", winPanel);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;
  Fields& fields() { return _fields; }

  // Only while the panel shows, so a double press moves on by one level.
  void OnNextLevel();

 protected:
  void Start() override;

 private:
  engine::Routine ShowNextFrame();

  Fields _fields;
  engine::Subscription _onWin;
};

}  // namespace game
