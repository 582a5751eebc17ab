#pragma once
// The turret of an enemy tank: set up by its block for a cell's AttackType, it fires enemy
// shells from its muzzle, either at the player's tank (TargetPlayer, turning to follow it) or
// straight down the field (Back). Shots are timed by the play timer, which stands still between
// formations and at a boss, so tanks hold fire there: at most `shootingSpeed` shots a second and
// never two within MIN_INTERVAL, the first `_delayFirstShot` seconds of play after the set-up.
//
// It acts only in play, unpaused, while its block has hit points. A turret never set up, or
// reset when its tank went back to the pool, does nothing. A shell fired is the pool's: the
// tank's death leaves it flying.

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "game/battlefield/BlockTypes.h"

namespace game {

class Block;

class TankTower : public engine::Component {
 public:
  // The shortest time between two shots of one turret, seconds of play.
  static constexpr float MIN_INTERVAL = 0.08f;
  // Every enemy tank's shells fly at this speed, units per second.
  static constexpr float SHELL_SPEED = 30.0f;

  struct Fields {
    float _delayFirstShot = 0.0f;                // seconds of play after the set-up
    engine::Ref<engine::GameObject> shootPoint;  // the muzzle
    engine::Ref<engine::AudioSource> _sound;     // played on every shot
    float shootingSpeed = 1.0f;                  // shots per second
    template <class V>
    void VisitFields(V& visit) {
      visit("_delayFirstShot", _delayFirstShot);
      visit("shootPoint", shootPoint);
      visit("_sound", _sound);
      visit("shootingSpeed", shootingSpeed);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // Arms the turret of `block` as `attackType` says: the player's tank as its target, the
  // enemies' base power, the first shot `_delayFirstShot` seconds of play from now, and the
  // barrel turned down the field.
  void Initialization(Block& block, AttackType attackType);
  // Forgets its block, target and aim, for the tank's next life out of the pool.
  void ResetAsMade();

  AttackType Type() const { return _attackType; }
  double Power() const { return _power; }
  // Play time of the last shot (or the one the first shot waits for).
  float LastTimeShoot() const { return _lastTimeShoot; }

 protected:
  void Update() override;

 private:
  // Turns the turret to look along `direction` on the ground plane.
  void Face(const glm::vec3& direction);

  Fields _fields;
  double _power = 0.0;
  engine::Ref<Block> _main;
  engine::Ref<engine::GameObject> otherObject;  // the player's tank
  float _lastTimeShoot = 0.0f;
  AttackType _attackType = AttackType::None;
};

}  // namespace game
