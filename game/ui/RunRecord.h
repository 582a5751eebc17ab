#pragma once
// How far the current run came and what ended it, for the lose panel: the formations passed since
// the level began (continues included) and the source of the hit that destroyed the tank. It
// lives on an object that stays active, since the run goes on while the panels are hidden.

#include "engine/Component.h"
#include "engine/Event.h"
#include "game/combat/DamageSource.h"

namespace game {

class RunRecord : public engine::Component {
 public:
  int formationsPassed() const { return _formationsPassed; }
  // Other until the tank has been destroyed in this level.
  DamageSource lastDeathCause() const { return _lastDeathCause; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int _formationsPassed = 0;
  DamageSource _lastDeathCause = DamageSource::Other;
  engine::Subscription _onStartNewGame;
  engine::Subscription _onDead;
  engine::Subscription _onReachFigure;
};

}  // namespace game
