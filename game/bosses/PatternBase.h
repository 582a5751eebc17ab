#pragma once
// A shooting behaviour of a boss gun: a small state machine (aim, shoot, wait) that the gun
// drives by calling Shot once per frame while it is armed. It raises OnShot each time a volley
// is complete; the gun counts those to decide when to switch patterns.

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/content/FieldsFwd.h"
#include "game/combat/FeedbackPlayer.h"

namespace game {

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

  // Whatever overrides it reads its own fields after calling this.
  void LoadFields(engine::FieldReader& reader) override;

  virtual void ResetTimer() {}
  virtual void Initialization(PatternBase& /*pattern*/) { currentState = PatternState::AIMING; }
  virtual void Initialization() { currentState = PatternState::AIMING; }
  // The per-frame entry: `target` is the player's transform, `power` the gun's.
  virtual void Shot(engine::Transform& /*target*/, float /*power*/) {}

  const std::string& Name() const { return _baseFields.Name; }
  FeedbackPlayer* sound() const { return _baseFields.sound.Get(); }
  void SetSound(const engine::Ref<FeedbackPlayer>& sound) { _baseFields.sound = sound; }
  PatternState CurrentState() const { return currentState; }

  engine::Event<> OnShot;

 protected:
  void PlaySound() const;

  PatternState currentState = PatternState::AIMING;

 private:
  Fields _baseFields;
};

// The yaw-only rotation looking along `direction` on the ground plane (identity for a zero one).
glm::quat LookRotationFlat(const glm::vec3& direction);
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
