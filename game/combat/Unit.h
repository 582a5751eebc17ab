#pragma once
// Everything with hit points (blocks, enemy tanks, bosses, the player's tank) is a Unit. It owns
// the hit points, the health bar with its number, the hit feedback and the damage rule every
// damage source goes through. A unit lives from Spawn until a hit takes it to 0 or below; Dead
// then runs once, because every later hit is ignored until the next Spawn.

#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/WorldLocal.h"
#include "engine/content/FieldsFwd.h"
#include "engine/render/WorldText.h"
#include "game/combat/AbilityType.h"
#include "game/combat/FeedbackPlayer.h"
#include "game/combat/HealthBar.h"
#include "game/frame/ColorsTypes.h"

namespace game {

class Unit : public engine::Component {
 public:
  struct Fields {
    engine::Ref<HealthBar> _healthBar;
    engine::Ref<engine::WorldText> _healthTextBar;  // the hit points shown with the bar
    std::vector<engine::Ref<FeedbackPlayer>> _feedbacks;
    engine::Ref<FeedbackPlayer> _feedbacksTakeDamage;
    engine::Ref<engine::GameObject> FeedbackPoition;  // a point above the model
    template <class V>
    void VisitFields(V& visit) {
      visit("_healthBar", _healthBar);
      visit("_healthTextBar", _healthTextBar);
      visit("_feedbacks", _feedbacks);
      visit("_feedbacksTakeDamage", _feedbacksTakeDamage);
      visit("FeedbackPoition", FeedbackPoition);
    }
  };

  // Whatever overrides it reads its own fields after calling this.
  void LoadFields(engine::FieldReader& reader) override;

  double MaxHP() const { return _maxHP; }
  double HP() const { return _hp; }
  bool isLife() const { return _hp > 0.0; }
  // Where floating numbers over this unit are placed; the unit's own position without an anchor.
  glm::vec3 FeedbackPoition() const;

  // The damage contract. `isCrit` and `abilityType` say how the hit was dealt; this rule ignores
  // both, and subclasses use them to choose the number they show.
  virtual void TakeDamage(double dmg, bool isCrit, AbilityType abilityType);
  // A shell struck this unit (through its own collider or a child's): the one hit path of every
  // shot. The unit takes the damage as its kind does and sets `impactColor` to the colour the
  // impact is drawn in, when it has one of its own. By default: the damage rule as dealt.
  virtual void TakeShellHit(double dmg, bool isCrit, AbilityType abilityType,
                            ColorBlockType& impactColor) {
    (void)impactColor;
    TakeDamage(dmg, isCrit, abilityType);
  }

  // The damage actually removed: the hit's damage, or on the killing hit the hit points the unit
  // had before it.
  engine::Event<double> TakeDamageEvent;
  static inline engine::WorldEvent<Unit&, double> UnitTakeDamageEvent;

 protected:
  // Initialises the health bar and the feedback players. Overrides call it.
  void Awake() override;

  // A new life with `hp` rounded up as both current and maximum hit points.
  virtual void Spawn(double hp);
  // Runs inside the hit that takes the hit points to 0 or below.
  virtual void Dead() = 0;

  // Adds `value` while below the maximum, with no clamp (the result may pass the maximum).
  void IncreaseHP(double value);
  // Heals `percent` of the maximum, rounded up, up to the maximum.
  void _heal(float percent);
  // Raises the maximum and the current hit points by the same `percent`, each rounded up.
  void _increaseMaxHP(float percent);

  const Fields& unitFields() const { return _unitFields; }

  // Shows `hp` rounded up and shortened on `text` (may be null), nothing once it is 0 or below.
  static void ShowHitPoints(engine::WorldText* text, double hp);

 private:
  void UpdateHealthBar();

  Fields _unitFields;
  double _hp = 0.0;
  double _maxHP = 0.0;
};

}  // namespace game
