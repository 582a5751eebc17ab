#pragma once
// A shooting behaviour of a boss gun: a small state machine (aim, shoot, wait) that the gun
// drives by calling Shot once per frame while it is armed. Each time a volley is complete it
// raises OnShot, then tells the guns that hold it (they count volleys to switch patterns).
//
// The guns that hold a pattern are told in the order they took it. A volley tells those that
// held it when it was complete; one that lets go meanwhile is skipped, one that takes it
// meanwhile waits for the next volley. A gun that lets go of its pattern only when it takes
// another still hears it, as a dead gun does. Holding and letting go allocate nothing.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/content/FieldsFwd.h"
#include "game/combat/FeedbackPlayer.h"

namespace game {

class BossGunBase;

enum class PatternState : int32_t { AIMING = 0, SHOOTING = 1, WAITING = 2 };

// One entry of a fan: the turn of a bullet, or for rockets the x range of the aim point.
struct Spread {
  float leftValue = 0.0f;
  float rightValue = 0.0f;
  template <class V>
  void VisitFields(V& visit) {
    visit("leftValue", leftValue);
    visit("rightValue", rightValue);
  }
};

class PatternBase : public engine::Component {
 public:
  struct Fields {
    std::string Name;  // unique within a gun: how a gun finds its own copy of a pattern
    engine::Ref<FeedbackPlayer> sound;
    template <class V>
    void VisitFields(V& visit) {
      visit("Name", Name);
      visit("sound", sound);
    }
  };

  // Whatever overrides it reads its own fields after calling this. Makes the holders' room too,
  // as every pattern is loaded when it is made.
  void LoadFields(engine::FieldReader& reader) override;

  virtual void ResetTimer() {}
  virtual void Initialization(PatternBase& /*pattern*/) { currentState = PatternState::AIMING; }
  virtual void Initialization() { currentState = PatternState::AIMING; }
  // The per-frame entry: `target` is the player's transform, `power` the gun's.
  virtual void Shot(engine::Transform& /*target*/, float /*power*/) {}

  // `gun` hears this pattern's volleys from now on, after those that took it before.
  void Hold(BossGunBase& gun);
  void LetGo(const BossGunBase& gun);

  const std::string& Name() const { return _baseFields.Name; }
  FeedbackPlayer* sound() const { return _baseFields.sound.Get(); }
  void SetSound(const engine::Ref<FeedbackPlayer>& sound) { _baseFields.sound = sound; }
  PatternState CurrentState() const { return currentState; }

  // For observers; the guns that fire the pattern hold it instead.
  engine::Event<> OnShot;

 protected:
  void PlaySound() const;
  // A volley is complete: OnShot, then the holders.
  void RaiseShot();

  PatternState currentState = PatternState::AIMING;

 private:
  // Room for every gun that can hold the pattern at once (its own gun, or one gun of each body
  // for a pattern the gun manager shares) and as many again taking it anew during a volley.
  static constexpr size_t HOLDERS_ROOM = 8;

  Fields _baseFields;
  std::vector<engine::Ref<BossGunBase>> _holders;  // in the order they took it; empty: let go
  int _raising = 0;
  bool _letGo = false;  // a holder let go during a volley, its place is cleared after it
};

// Turns `trans` towards `target` by the factor `rotationTime` (0 to 1) of the remaining turn.
void TurnTowards(engine::Transform& trans, const glm::vec3& target, float rotationTime);

}  // namespace game

template <>
struct engine::EnumNames<game::PatternState> {
  using T = game::PatternState;
  static constexpr std::array VALUES{std::pair{T::AIMING, "AIMING"},
                                     std::pair{T::SHOOTING, "SHOOTING"},
                                     std::pair{T::WAITING, "WAITING"}};
};
