#include "game/ui/RunRecord.h"

#include "game/battlefield/Generator.h"
#include "game/combat/Player.h"
#include "game/frame/GameStatus.h"

namespace game {

void RunRecord::Awake() {
  _onStartNewGame = GameStatus::StartNewGameE.Subscribe([this] {
    _formationsPassed = 0;
    _lastDeathCause = DamageSource::Other;
  });
  _onDead = Player::OnDeadEvent.Subscribe([this](DamageSource cause) { _lastDeathCause = cause; });
  // The generator's own count starts again after every boss; this one runs the whole level.
  _onReachFigure = Generator::OnPlayerReachFigure.Subscribe([this](int) { ++_formationsPassed; });
}

void RunRecord::OnDestroy() {
  _onStartNewGame.Reset();
  _onDead.Reset();
  _onReachFigure.Reset();
}

}  // namespace game
