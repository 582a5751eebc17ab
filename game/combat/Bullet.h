#pragma once
// Every projectile but the laser: the player's shells, the drones' and the enemies'. A shell flies
// straight, sweeps a sphere along its path every physics step, damages the first thing it meets
// through the damage contract and stops there, unless one of its collision handlers (installed
// per flight by the explosion and ricochet perks) keeps it alive. A hit may turn critical; the
// damage fades over the last part of the shell's life. Shells are pooled.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/WorldLocal.h"
#include "engine/content/FieldsFwd.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/AbilityType.h"
#include "game/combat/DamageSource.h"
#include "game/combat/FeedbackPlayer.h"
#include "game/combat/FloatingText.h"
#include "game/combat/ICollisionBallHandler.h"
#include "game/combat/IPoolObj.h"
#include "game/frame/ColorsTypes.h"

namespace game {

class Bullet : public engine::Component, public IPoolObj {
 public:
  // Speed of every shell of the player's guns, units per second.
  static constexpr float GUN_SPEED = 30.0f;
  static constexpr size_t MAX_HITS = 4;

  struct Fields {
    float _lifetimeLerpReduceFromEnd = 0.5f;     // share of the life, from its end, that fades
    engine::Ref<FeedbackPlayer> feedbackObject;  // shows crit and drone numbers
    bool canRicochet = false;
    bool canCrit = false;
    engine::Ref<FeedbackPlayer> sound;  // played on every shot
    glm::vec3 _baseScale{1.0f};         // model scale at shot scale 1
    PoolTag _tag = PoolTag::Bullet;
    float _baseLifeTime = 3.0f;               // seconds
    float _radius = 0.5f;                     // of the swept sphere
    std::vector<std::string> _collisionMask;  // layers hit normally
    std::vector<std::string> _ricochetMask;   // layers hit while bouncing (the walls too)
    template <class V>
    void VisitFields(V& visit) {
      visit("_lifetimeLerpReduceFromEnd", _lifetimeLerpReduceFromEnd);
      visit("feedbackObject", feedbackObject);
      visit("canRicochet", canRicochet);
      visit("canCrit", canCrit);
      visit("sound", sound);
      visit("_baseScale", _baseScale);
      visit("_tag", _tag);
      visit("_baseLifeTime", _baseLifeTime);
      visit("_radius", _radius);
      visit("_collisionMask", _collisionMask);
      visit("_ricochetMask", _ricochetMask);
    }
  };

  // Takes a shell from the pool `tag`, puts it at `position` and fires it; nullptr when the pool
  // has none (logged by the pool). Its hits count as an enemy shell's unless its gun names
  // another source (SetSource).
  static Bullet* Fire(PoolTag tag, const glm::vec3& position, AbilityType parent,
                      const glm::vec3& direction, double power, float scale, float speed);

  void LoadFields(engine::FieldReader& reader) override;

  // Fires a shell just taken from the pool and placed at its muzzle by the caller.
  void Shot(AbilityType parent, const glm::vec3& direction, double power, float scale, float speed);

  void AddCollisionHandler(ICollisionBallHandler* handler);
  // Bouncing hits the ricochet layers (only for a shell that can bounce).
  void ActivateRicochet();
  void DeactivateRicochet();
  // The bounce off a surface `distance` ahead with `normal`: the shell moves up to it, turns
  // along the reflection in the ground plane, steps clear of the surface and starts a new life.
  void Redirection(float distance, const glm::vec3& normal);

  // The damage it deals now: full for the first part of its life, then fading to 0.
  double Power() const;
  AbilityType AbilityParent() const { return _abilityParent; }
  void SetSource(DamageSource source) { _source = source; }
  const glm::vec3& Direction() const { return _direction; }
  float Speed() const { return _speed; }
  float LifeTime() const { return _lifeTime; }
  bool canRicochet() const { return _fields.canRicochet; }
  uint32_t currentCollisionMask() const { return _currentCollisionMask; }

  PoolTag Tag() const override { return _fields._tag; }
  engine::GameObject& PoolGameObject() override { return gameObject(); }
  void OnTakeFromPool() override;
  void OnReturnedToPool() override;

  // Raised at the end of every shot; the perks' handlers may add collision handlers and start
  // bouncing here.
  static inline engine::WorldEvent<Bullet&> OnShotE;

 protected:
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  struct Handler {
    ICollisionBallHandler* handler;
    engine::Ref<engine::Component> owner;  // the handler's component, when it is one
    bool isComponent;
  };

  // The shells taken from their pools and not yet returned; all go back on the return to the
  // menu.
  static std::vector<engine::Ref<Bullet>>& InFlight();
  static void ReturnAllToPool();
  void LeaveFlight();
  void ReturnToPool();
  void Sweep();
  // Works out the step's cast and move again, after the shell's path or the step changed.
  void PrepareSweep(float step);
  // Damages what `hit` touched; true when a handler keeps the shell alive.
  bool OnHit(const engine::RaycastHit& hit, AbilityType& abilityType, ColorBlockType& colorType,
             double critChance, double critPower);
  void ShowNumber(const glm::vec3& position, double value);

  Fields _fields;
  engine::Ref<FloatingText> floatingText;
  uint32_t _collisionMask = 0;
  uint32_t _ricochetMask = 0;
  uint32_t _currentCollisionMask = 0;
  float _speed = 0.0f;
  glm::vec3 _direction{0.0f, 0.0f, 1.0f};
  double _power = 0.0;
  DamageSource _source = DamageSource::EnemyShell;
  float _lifeTime = 0.0f;
  std::array<engine::RaycastHit, MAX_HITS> _hits{};
  std::vector<Handler> _collisionHandlers;
  AbilityType _abilityParent = AbilityType::None;
  bool _dead = false;
  // Where the shell stands in the list of shells in flight, so that leaving it takes no search
  // of a list that holds hundreds in a late fight.
  size_t _flightIndex = 0;
  glm::vec3 lastPosition{0.0f};
  // The sphere cast, its start behind the shell and the move of a step of `_sweepStep` seconds
  // along the path as it is; `_sweepStale` after the speed, direction or mask changed.
  engine::PreparedSphereCast _sweepCast;
  glm::vec3 _sweepBack{0.0f};
  glm::vec3 _sweepMove{0.0f};
  float _sweepStep = 0.0f;
  bool _sweepStale = true;
};

}  // namespace game
