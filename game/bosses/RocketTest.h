#pragma once
// A rocket: it flies a curved path through two guide points down onto its ground marker, then
// explodes, hurting every unit of the blast layers within the radius once, hands the marker and
// the guide points back to their pools, shows its explosion and goes back to its own pool a
// second later. Its flight stands still while the game is paused.
//
// Rockets, markers and guide points all come from pools (Rocket / MiniRocket, RocketTarget /
// MiniRocketTarget, HelpPoint / MiniHelpPoint), so a volley allocates nothing once warm.

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "game/combat/FeedbackPlayer.h"
#include "game/combat/IPoolObj.h"

namespace engine {
class Collider;
}

namespace game {

class RocketHelpPoint;
class RocketTarget;
class Unit;

class RocketTest : public engine::Component, public IPoolObj {
 public:
  // A rocket still flying this long after its shot gives up: it could never land in time to be
  // dodged fairly, and its marker must not stay on the field.
  static constexpr float MAX_FLIGHT = 2.0f;
  // How long the explosion shows before the rocket goes back to its pool, seconds.
  static constexpr float EFFECT_TIME = 1.0f;
  // The rocket turns to look this far below its next point, so that it dives nose first.
  static constexpr float LOOK_DROP = 2.0f;
  // A point counts as reached this close, world units.
  static constexpr float REACHED = 0.1f;
  static constexpr size_t MAX_BLAST_COLLIDERS = 16;

  struct Fields {
    float speed = 10.0f;  // kept for the tuning panels; the flight follows smoothTime
    float smoothTime = 0.12f;
    engine::Ref<FeedbackPlayer> exploisionSound;
    engine::Ref<engine::GameObject> effect;
    engine::Ref<engine::GameObject> trail;
    std::vector<std::string> explosionLayer{"Player"};
    float explosionRadius = 1.6f;
    PoolTag _tag = PoolTag::Rocket;
    template <class V>
    void VisitFields(V& visit) {
      visit("speed", speed);
      visit("smoothTime", smoothTime);
      visit("exploisionSound", exploisionSound);
      visit("effect", effect);
      visit("trail", trail);
      visit("explosionLayer", explosionLayer);
      visit("explosionRadius", explosionRadius);
      visit("_tag", _tag);
    }
  };

  // Takes a rocket, a marker and two guide points from the pools (the small ones when `mini`),
  // puts the marker on the ground at `aim`, the rocket at `from`, the guide points a third of
  // the way from each end at `guideHeight`, and fires. nullptr when a pool has none.
  static RocketTest* Launch(bool mini, const glm::vec3& from, const glm::vec3& aim,
                            float guideHeight, float damage);

  void LoadFields(engine::FieldReader& reader) override;

  // Starts the flight through hp1 and hp2 onto `target` with a blast of `power`.
  void Shot(RocketHelpPoint& hp1, RocketHelpPoint& hp2, RocketTarget& target, float power);

  bool canFly() const { return _canFly; }
  float explosionDamage() const { return _explosionDamage; }
  float explosionRadius() const { return _fields.explosionRadius; }

  PoolTag Tag() const override { return _fields._tag; }
  engine::GameObject& PoolGameObject() override { return gameObject(); }
  void OnTakeFromPool() override {}
  void OnReturnedToPool() override {}

 protected:
  void Awake() override;
  void Update() override;

 private:
  enum class Leg { First, Second, Marker };

  glm::vec3 CurrentPoint() const;
  void NextPoint();
  void Explode();
  // Hands back the marker and guide points still held.
  void ReleasePoints();
  engine::Routine ReturnAfterEffect();
  void StartReturn();

  Fields _fields;
  uint32_t _explosionMask = 0;
  engine::Ref<RocketTarget> target;
  engine::Ref<RocketHelpPoint> helpPoint;
  engine::Ref<RocketHelpPoint> helpPoint2;
  Leg _leg = Leg::First;
  bool _canFly = false;
  float _explosionDamage = 0.0f;
  float _flightTime = 0.0f;
  glm::vec3 velocity{0.0f};
  engine::RoutineHandle _return;
  bool _returning = false;
  std::array<engine::Collider*, MAX_BLAST_COLLIDERS> _blast{};
  std::array<Unit*, MAX_BLAST_COLLIDERS> _hitUnits{};
  engine::Subscription _onWin;
  engine::Subscription _onMenu;
};

}  // namespace game
