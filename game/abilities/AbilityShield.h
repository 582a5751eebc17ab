#pragma once
// A one-level perk that protects the tank with a recharging shield for the rest of the run: up
// for shieldDuration seconds (the bubble blinks in the last second), down for gradeDelay seconds,
// up again, and so on until the perk is reset. Its clock counts only frames of play without
// pause. Offered only while not held.

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "game/combat/Ability.h"
#include "game/combat/Player.h"

namespace game {

class AbilityShield : public Ability {
 public:
  struct Fields {
    float shieldDuration = 5.0f;  // seconds up per cycle
    float gradeDelay = 10.0f;     // seconds down before it comes up again
    engine::Ref<Player> _player;
    engine::Ref<engine::GameObject> _shieldEffect;  // the bubble
    template <class V>
    void VisitFields(V& visit) {
      visit("shieldDuration", shieldDuration);
      visit("gradeDelay", gradeDelay);
      visit("_player", _player);
      visit("_shieldEffect", _shieldEffect);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  AbilityType Type() const override { return AbilityType::Shield; }
  int MaxLevel() const override { return 1; }
  bool CanUpgrade() const override { return Level() == -1 && canGrade; }

  bool IsShieldVisible() const { return isShieldVisible; }

 protected:
  void LevelChange() override;

 private:
  engine::Routine ShieldRoutine();
  // The frame's time if it was a frame of play without pause, else 0.
  static float PlayedTime();
  void SetProtected(bool isProtected);
  void ShowBubble(bool show);

  Fields _fields;
  float time = 0.0f;
  bool canGrade = true;
  bool isShieldVisible = true;
  engine::RoutineHandle _routine;
};

}  // namespace game
