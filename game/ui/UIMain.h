#pragma once
// Switches the four top-level panels with the game status: the menu in Menu, the game's HUD in
// Play, the win panel in Win, and the lose panel one second after the status became Lose (a
// delayed call that is not cancelled, so the tank's burst shows first). On a win they switch in
// the next frame, not in the frame the boss dies in, the heaviest of a run.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/content/FieldsFwd.h"
#include "game/frame/GameStatus.h"

namespace game {

class UIMain : public engine::Component {
 public:
  static constexpr float LOSE_DELAY = 1.0f;

  struct Fields {
    engine::Ref<engine::GameObject> _menu;
    engine::Ref<engine::GameObject> _game;
    engine::Ref<engine::GameObject> _lose;
    engine::Ref<engine::GameObject> _win;
    template <class V>
    void VisitFields(V& visit) {
      visit("_menu", _menu);
      visit("_game", _game);
      visit("_lose", _lose);
      visit("_win", _win);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;
  Fields& fields() { return _fields; }

 protected:
  void Awake() override;

 private:
  void Switch(GameStatus::Status status);
  engine::Routine SwitchNextFrame();

  Fields _fields;
  engine::Subscription _onChangeStatus;
};

}  // namespace game
